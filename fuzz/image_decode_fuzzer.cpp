// libFuzzer entry for the image decoder (platform/draw): reads the header and decodes
// any bytes (PNG, JPEG, GIF, TIFF, BMP, with their metadata), then checks what a
// success promises: the header agrees with the decode, every frame's pixel count is
// its width * height within the limits, every pixel is validly premultiplied, and
// the frames and properties stay within their bounds.
// Built by fuzz/CMakeLists.txt; seeds are in fuzz/corpus/image/.
#include "platform/draw/image/image_decode.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    int32_t width = 0, height = 0;
    plat::ImageFormat format = plat::ImageFormat::Unknown;
    const plat::DecodeStatus header = plat::readImageHeader(bytes, width, height, format);
    plat::DecodedImage image;
    if (plat::decodeImage(bytes, image) != plat::DecodeStatus::Ok)
        return 0;
    if (header != plat::DecodeStatus::Ok || width != image.width || height != image.height
        || format != image.format)
        std::abort();
    if (image.width <= 0 || image.height <= 0 || image.width > plat::maxImageSide
        || image.height > plat::maxImageSide || image.pixels.size() != size_t(image.width) * image.height)
        std::abort();
    auto checkPixels = [](const std::vector<uint32_t>& pixels) {
        for (uint32_t pixel : pixels) {
            const uint32_t alpha = pixel >> 24;
            if ((pixel >> 16 & 0xFF) > alpha || (pixel >> 8 & 0xFF) > alpha || (pixel & 0xFF) > alpha)
                std::abort();
        }
    };
    checkPixels(image.pixels);
    if (image.moreFrames.size() + 1 > size_t(plat::maxFrames))
        std::abort();
    uint64_t total = image.pixels.size();
    for (const plat::DecodedFrame& frame : image.moreFrames) {
        if (frame.width <= 0 || frame.height <= 0 || frame.width > plat::maxImageSide
            || frame.height > plat::maxImageSide || frame.pixels.size() != size_t(frame.width) * frame.height)
            std::abort();
        checkPixels(frame.pixels);
        total += frame.pixels.size();
    }
    if (total > uint64_t(plat::maxFramePixelsTotal) || image.palette.size() > 256)
        std::abort();
    size_t propertyBytes = 0;
    for (const plat::DecodedProperty& property : image.properties)
        propertyBytes += property.value.size();
    // The Exif and TIFF readers each stop at their limit; PNG adds a few chunks.
    if (propertyBytes > 3 * (size_t(4) << 20))
        std::abort();
    return 0;
}
