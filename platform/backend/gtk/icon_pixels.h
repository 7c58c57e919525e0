// Pictures for the desktop: every image of an .ico file (PNG payloads, or 32- and
// 24-bit DIBs with their AND masks) and a cursor's picture as straight RGBA, and
// the ARGB32 big-endian rows a StatusNotifierItem's IconPixmap carries. Pure and
// bounds-checked: the GTK backend's window icons, tray and cursors call it.
#pragma once

#include "platform/shell/cursor_file.h"

#include <cstdint>
#include <span>
#include <vector>

namespace plat::gtk {

// width * height pixels, top row first, 4 bytes each: R, G, B, A (not premultiplied).
struct RgbaImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

// The images of the .ico file that can be read, in file order; an image that cannot
// be read is skipped. Empty when the bytes are not an icon file.
std::vector<RgbaImage> decodeIconImages(std::span<const uint8_t> icoBytes);

// A cursor picture (premultiplied ARGB words) as straight RGBA.
RgbaImage rgbaFromCursor(const CursorImage& cursor);

// The image as IconPixmap wants it: per pixel A, R, G, B bytes.
std::vector<uint8_t> argbBigEndian(const RgbaImage& image);

} // namespace plat::gtk
