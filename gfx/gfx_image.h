// GfxImage: one decoded image of the drawing API and the MemStream holding the encoded
// bytes it was loaded from. A painter makes one per picture per paint: loadImageBytes,
// imageWidth / imageHeight, draw through GfxGraphics, disposeImage, destroy.
//
// States: empty (handle 0, stream closed) -> loadImageBytes -> loaded (handle set,
// stream open) or failed (handle 0, stream open) -> disposeImage (loaded only) ->
// empty. destroy closes the stream in every state.
#pragma once

#include "gfx/gfx_object.h"
#include "gfx/mem_stream.h"
#include "platform/draw/draw_status.h"

#include <cstdint>
#include <span>
#include <string>

class GfxImage : public GfxObject {
public:
    GfxImage() = default;
    // Shares the native image; the copy's MemStream is a MemStream::copy of this one's.
    GfxImage(const GfxImage& other);
    GfxImage& operator=(const GfxImage&) = delete;

    // disposeImage, then closes the owned MemStream (still open after a failed load).
    void destroy() override;
    void storeHandle(uint32_t h) override
    {
        m_image = static_cast<plat::GpImage>(h);
        store(h);
    }
    GfxImage copy() const { return *this; }
    plat::GpImage image() const { return m_image; }
    const MemStream& memStream() const { return m_stream; }

    // Class operations, in table order (those the painters use so far). Results 1 on
    // Ok, else 0; statuses go to lastGdiplusStatus.

    // Nothing to store beyond the class handle.
    void store(uint32_t) { }
    // 0, changing nothing, when no image is held. Otherwise closes the MemStream,
    // disposes the native image and clears the handle.
    int32_t disposeImage();
    // Decodes the file at the GBK path ("\dir\bg.png"). Colour management does not
    // change the decoding here; the flag is accepted for either variant. Statuses:
    // InvalidParameter for an empty name, FileNotFound when the file cannot be opened,
    // Win32Error when it cannot be read (a folder), OutOfMemory when it is larger than
    // maxImageFileBytes, then those of decoding bytes.
    int32_t loadImageFile(const std::string& fileName, int32_t useColourManagement = 0);
    // Copies the bytes into the MemStream (closing what it held) and decodes them
    // from its stream. The stream stays open whatever the outcome, until disposeImage
    // or destroy. UnknownImageFormat for bytes that are no image we read (or none),
    // OutOfMemory for a picture too large to hold. Loading over a loaded image is the
    // caller's mistake: dispose it first.
    int32_t loadImageBytes(std::span<const uint8_t> bytes, int32_t useColourManagement = 0);
    // Size in pixels; 0 when no image is held.
    int32_t imageWidth();
    int32_t imageHeight();

    static constexpr size_t maxImageFileBytes = 64u << 20;

private:
    plat::GpImage m_image {};
    MemStream m_stream;
};
