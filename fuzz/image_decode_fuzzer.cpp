// libFuzzer entry for the image decoder (platform/draw): reads the header and decodes
// any bytes, then checks what a success promises: the header agrees with the decode,
// the pixel count is width * height, and every pixel is validly premultiplied.
// Built by fuzz/CMakeLists.txt; seeds are in fuzz/corpus/image/.
#include "platform/draw/image_decode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    int32_t width = 0, height = 0;
    plat::ImageFormat format = plat::ImageFormat::unknown;
    const plat::DecodeStatus header = plat::readImageHeader(bytes, width, height, format);
    plat::DecodedImage image;
    if (plat::decodeImage(bytes, image) != plat::DecodeStatus::ok)
        return 0;
    if (header != plat::DecodeStatus::ok || width != image.width || height != image.height
        || format != image.format)
        std::abort();
    if (image.width <= 0 || image.height <= 0 || image.width > plat::maxImageSide
        || image.height > plat::maxImageSide || image.pixels.size() != size_t(image.width) * image.height)
        std::abort();
    for (uint32_t pixel : image.pixels) {
        const uint32_t alpha = pixel >> 24;
        if ((pixel >> 16 & 0xFF) > alpha || (pixel >> 8 & 0xFF) > alpha || (pixel & 0xFF) > alpha)
            std::abort();
    }
    return 0;
}
