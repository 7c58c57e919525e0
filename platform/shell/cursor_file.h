// Reading .cur files: the icon directory of type 2 with each image's hot spot, and
// the image itself as PNG (decoded by the drawing layer's decoder) or as a 24- or
// 32-bit DIB with its AND mask. Every size and offset is checked against the bytes;
// anything else is refused. Pure: the cursor handles and the fuzz target use it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

// The largest cursor image accepted on either side.
constexpr int32_t maxCursorSide = 256;

struct CursorImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t hotX = 0; // inside the image
    int32_t hotY = 0;
    // width * height words, top row first, premultiplied ARGB in native byte order
    // (Cairo's ARGB32 with a stride of width * 4).
    std::vector<uint32_t> pixels;
};

// 1 and the image nearest 32 x 32 (the first of equals) when the bytes are a cursor
// file that can be read; 0 otherwise, `out` untouched.
[[nodiscard]] int32_t readCursorFile(std::span<const uint8_t> bytes, CursorImage& out);

} // namespace plat
