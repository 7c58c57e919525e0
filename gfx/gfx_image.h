// GfxImage: one decoded image of the drawing API and the MemStream holding the encoded
// bytes it was loaded from. A painter makes one per picture per paint: loadImageBytes,
// imageWidth / imageHeight, draw through GfxGraphics, disposeImage, destroy.
//
// States: empty (handle 0, stream closed) -> loadImageBytes -> loaded (handle set,
// stream open) or failed (handle 0, stream open) -> disposeImage (loaded only) ->
// empty. destroy closes the stream in every state.
#pragma once

#include "gfx/gfx_image_types.h"
#include "gfx/gfx_object.h"
#include "gfx/mem_stream.h"
#include "platform/draw/draw_status.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

    // Class operations, in table order. Results 1 on Ok, else 0 (getters: the value
    // read, 0 when the call failed); statuses go to lastGdiplusStatus. Format ids,
    // encoder class ids and frame dimensions are GUID texts (gfx_image_guid.h).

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

    // A copy of the native image (every frame, the metadata) into `target`'s handle.
    int32_t cloneImage(GfxImage& target);
    // Encodes the current frame with the encoder of `formatId` (the image's raw format
    // when not given) and the parameters, if any, into the file at the GBK path. 0,
    // writing nothing and calling no encoder, when no encoder has that format (the
    // status is then that of reading the encoder list). A save flag of MultiFrame
    // (GIF, TIFF) starts a file that saveAdd / saveAddImage grow.
    int32_t saveToFile(const std::string& fileName, const std::optional<std::string>& formatId = std::nullopt,
        const GfxEncoderParameters* parameters = nullptr);
    // The same into a temporary MemStream; returns the encoded bytes, empty on failure.
    std::vector<uint8_t> saveToStream(const std::optional<std::string>& formatId = std::nullopt,
        const GfxEncoderParameters* parameters = nullptr);
    // Adds this image's current frame (saveAdd) or another image's (saveAddImage) to
    // the multi-frame file this image's last save started; a save flag of Flush ends
    // the file.
    int32_t saveAdd(const GfxEncoderParameters* parameters = nullptr);
    int32_t saveAddImage(GfxImage& image, const GfxEncoderParameters* parameters = nullptr);
    // The parameters the encoder of `formatId` takes into `out` (replaced); 0 when no
    // encoder has that format or it takes none (NotImplemented).
    int32_t encoderParameterList(const std::string& formatId, GfxEncoderParameters& out);
    // The format id text of the file the image came from; empty on failure.
    std::string rawFormat();
    // (0, 0, width, height) and its unit (2, pixels); a zeroed rectangle on failure.
    plat::RectF imageBounds(int32_t& unit);
    plat::SizeF imageDimension();
    // 1 (bitmap); 0 on failure.
    int32_t imageType();

    // Size in pixels; 0 when no image is held.
    int32_t imageWidth();
    int32_t imageHeight();

    // Dots per inch.
    float horizontalResolution();
    float verticalResolution();
    // ImageFlags bits.
    int32_t imageFlags();
    // The PixelFormat value as stored in the file.
    int32_t pixelFormat();
    // A new image of the current frame scaled to width x height into `target`
    // (both 0: a default size).
    int32_t thumbnail(int32_t width, int32_t height, GfxImage& target);
    // Frames along the dimension; 0 for a dimension the image has not.
    int32_t frameCount(const std::string& dimension);
    // The dimension texts into `dimensions` (replaced); returns their count.
    int32_t frameDimensions(std::vector<std::string>& dimensions);
    int32_t selectActiveFrame(const std::string& dimension, int32_t index);
    // The frame delays (hundredths of a second) into `delays` (replaced); 0 leaving
    // `delays` as it was when the image has no frame-delay property.
    int32_t frameDelays(std::vector<int32_t>& delays);
    // The property into `item` (replaced); 0 leaving it when the image lacks it.
    int32_t getPropertyItem(int32_t id, GfxPropertyItem& item);
    // Adds or replaces the property; its value bytes are copied (length of them).
    int32_t setPropertyItem(const GfxPropertyItem& item);
    int32_t removePropertyItem(int32_t id);
    // The property ids into `ids` (replaced); returns their count (0 on failure).
    int32_t propertyIdList(std::vector<int32_t>& ids);
    // RotateFlipType value (0..7).
    int32_t rotateFlip(int32_t type);
    // The palette into `palette` (replaced).
    int32_t getPalette(GfxColorPalette& palette);
    // Sets flags and the first count entries as the palette; flags and count are then
    // copied back from what the image holds.
    int32_t setPalette(GfxColorPalette& palette);

    static constexpr size_t maxImageFileBytes = 64u << 20;

private:
    plat::GpImage m_image {};
    MemStream m_stream;
};
