// libFuzzer entry for the cursor file reader (platform/shell/cursor_file.h): reads
// any bytes and checks what a success promises: a size within the limits, one pixel
// per position, the hot spot inside the picture and validly premultiplied pixels.
// Built by fuzz/CMakeLists.txt; seeds are in fuzz/corpus/cursor/.
#include "platform/shell/cursor_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::CursorImage image;
    if (!plat::readCursorFile(std::span<const uint8_t>(data, size), image))
        return 0;
    if (image.width <= 0 || image.height <= 0 || image.width > plat::maxCursorSide
        || image.height > plat::maxCursorSide || image.pixels.size() != size_t(image.width) * image.height)
        std::abort();
    if (image.hotX < 0 || image.hotY < 0 || image.hotX >= image.width || image.hotY >= image.height)
        std::abort();
    for (uint32_t pixel : image.pixels) {
        const uint32_t alpha = pixel >> 24;
        if ((pixel >> 16 & 0xFF) > alpha || (pixel >> 8 & 0xFF) > alpha || (pixel & 0xFF) > alpha)
            std::abort();
    }
    return 0;
}
