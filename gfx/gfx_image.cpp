// GfxImage over the drawing API's images (platform/draw/image/draw_image.h). The drawing
// API decodes from bytes in memory; the stream and file readers here hand it the bytes
// of a stream or a file, bounded, without reading past them.
#include "gfx/gfx_image.h"

#include "gfx/gfx_status.h"
#include "platform/draw/image/draw_image.h"
#include "platform/system/file_paths.h"
#include "platform/text/code_page.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Decodes what the stream holds from its position on. A stream on a global block is
// decoded in place, so a load copies the encoded bytes only once (into the block).
plat::GpStatus loadImageFromStream(plat::Stream* stream, plat::GpImage& out)
{
    out = {};
    if (!stream)
        return plat::GpStatus::InvalidParameter;
    uint64_t position = 0;
    if (stream->seek(0, plat::STREAM_SEEK_CUR, &position) != plat::S_OK)
        return plat::GpStatus::InvalidParameter;
    plat::Hglobal block = 0;
    if (plat::getHGlobalFromStream(stream, &block) == plat::S_OK && block != 0) {
        void* data = plat::globalLock(block);
        if (!data)
            return plat::GpStatus::InvalidParameter; // the block was freed behind the stream
        size_t size = plat::globalSize(block);
        std::span<const uint8_t> bytes;
        if (position < size)
            bytes = std::span<const uint8_t>(static_cast<const uint8_t*>(data) + position, size - position);
        plat::GpStatus status = plat::gdipLoadImageFromBytes(bytes, out);
        plat::globalUnlock(block);
        return status;
    }
    plat::StreamStat stat;
    if (stream->stat(&stat) != plat::S_OK)
        return plat::GpStatus::InvalidParameter;
    uint64_t left = stat.size > position ? stat.size - position : 0;
    if (left > plat::globalMaxBytes)
        return plat::GpStatus::OutOfMemory;
    std::vector<uint8_t> bytes(static_cast<size_t>(left));
    uint32_t done = 0;
    if (stream->read(bytes.data(), static_cast<uint32_t>(bytes.size()), &done) != plat::S_OK)
        return plat::GpStatus::Win32Error;
    bytes.resize(done);
    return plat::gdipLoadImageFromBytes(bytes, out);
}

plat::GpStatus loadImageFromFile(std::u16string_view fileName, plat::GpImage& out)
{
    out = {};
    if (fileName.empty())
        return plat::GpStatus::InvalidParameter;
    std::string path = plat::nativePath(plat::utf16ToGbk(fileName));
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return plat::GpStatus::FileNotFound;
    // Read in pieces, so a small file costs little and a large one stops at the limit.
    std::vector<uint8_t> bytes;
    uint8_t piece[65536];
    size_t read = 0;
    while ((read = std::fread(piece, 1, sizeof piece, file.get())) > 0) {
        if (bytes.size() + read > GfxImage::maxImageFileBytes)
            return plat::GpStatus::OutOfMemory;
        bytes.insert(bytes.end(), piece, piece + read);
    }
    if (std::ferror(file.get()))
        return plat::GpStatus::Win32Error;
    return plat::gdipLoadImageFromBytes(bytes, out);
}

} // namespace

GfxImage::GfxImage(const GfxImage& other)
    : GfxObject(other)
    , m_image(other.m_image)
    , m_stream(other.m_stream.copy())
{
}

void GfxImage::destroy()
{
    (void)disposeImage();
    m_stream.destroy();
}

int32_t GfxImage::disposeImage()
{
    if (m_image == plat::GpImage {})
        return 0;
    m_stream.closeStream();
    int32_t ok = storeGdiplusStatus(plat::gdipDisposeImage(m_image));
    setHandle(0);
    return ok;
}

int32_t GfxImage::loadImageFile(const std::string& fileName, int32_t)
{
    plat::GpImage image {};
    int32_t ok = storeGdiplusStatus(loadImageFromFile(toWide(fileName), image));
    setHandle(static_cast<uint32_t>(image));
    return ok;
}

int32_t GfxImage::loadImageBytes(std::span<const uint8_t> bytes, int32_t)
{
    m_stream.openBytes(bytes);
    plat::GpImage image {};
    int32_t ok = storeGdiplusStatus(loadImageFromStream(m_stream.streamOf(), image));
    setHandle(static_cast<uint32_t>(image));
    return ok;
}

int32_t GfxImage::imageWidth()
{
    uint32_t width = 0;
    storeGdiplusStatus(plat::gdipGetImageWidth(m_image, width));
    return static_cast<int32_t>(width);
}

int32_t GfxImage::imageHeight()
{
    uint32_t height = 0;
    storeGdiplusStatus(plat::gdipGetImageHeight(m_image, height));
    return static_cast<int32_t>(height);
}
