// Pixel transfers between device contexts, constant-alpha blending, single pixels
// and brush fills. Every call works on whole pixels of the surfaces behind the
// contexts (a window's surface or a memory context's bitmap); parts of a rectangle
// outside either surface are left alone. UI thread only.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/gdi/colorref.h"

#include <cstdint>

namespace plat {

constexpr uint32_t SRCCOPY = 0x00CC0020;

constexpr uint8_t AC_SRC_OVER = 0;
constexpr uint8_t AC_SRC_ALPHA = 1;

struct BlendFunction {
    uint8_t blendOp = AC_SRC_OVER;
    uint8_t blendFlags = 0;
    uint8_t sourceConstantAlpha = 255;
    uint8_t alphaFormat = 0;
};

// The record packed in one 32-bit cell, low byte first (opacity x 0x10000 is a
// source-over blend at that opacity).
constexpr BlendFunction blendFunctionFromCell(uint32_t cell)
{
    return BlendFunction { static_cast<uint8_t>(cell & 0xFFu), static_cast<uint8_t>((cell >> 8) & 0xFFu),
        static_cast<uint8_t>((cell >> 16) & 0xFFu), static_cast<uint8_t>((cell >> 24) & 0xFFu) };
}

// Copies w x h pixels from (sx, sy) of `source` to (x, y) of `target`; overlapping
// rectangles on one surface copy as if through a temporary. SRCCOPY only. 1 when
// done (a zero size draws nothing); 0 for a dead context, a context without a
// surface, another operation or a negative size.
int32_t bitBlt(
    Hdc target, int32_t x, int32_t y, int32_t w, int32_t h, Hdc source, int32_t sx, int32_t sy, uint32_t rop);

// Copies the source rectangle scaled to the target rectangle by nearest sampling:
// target pixel i takes source pixel sx + ((2i + 1) * sw) / (2w) (the same for rows),
// which drops or repeats whole pixels like COLORONCOLOR. SRCCOPY only, no mirroring.
// Results as bitBlt.
int32_t stretchBlt(Hdc target, int32_t x, int32_t y, int32_t w, int32_t h, Hdc source, int32_t sx, int32_t sy,
    int32_t sw, int32_t sh, uint32_t rop);

// Blends the source rectangle (scaled as stretchBlt) over the target with the
// constant alpha a = sourceConstantAlpha, per channel:
//   result = (source * a + target * (255 - a) + 127) / 255   (integer division)
// so a = 255 copies and a = 0 leaves the target. Only AC_SRC_OVER without per-pixel
// alpha. 1 when done; 0 for a dead context, a negative size, a source rectangle not
// wholly inside the source surface, overlapping rectangles on one surface, or
// another blend operation or format.
int32_t alphaBlend(Hdc target, int32_t x, int32_t y, int32_t w, int32_t h, Hdc source, int32_t sx, int32_t sy,
    int32_t sw, int32_t sh, BlendFunction blend);

// The pixel as COLORREF, or CLR_INVALID outside the surface or for a dead context.
Colorref getPixel(Hdc hdc, int32_t x, int32_t y);
// Sets the pixel; returns the colour set, or CLR_INVALID when nothing was set.
Colorref setPixel(Hdc hdc, int32_t x, int32_t y, Colorref colour);
// Fills the rectangle with the brush's colour (the null brush fills nothing). 1, or 0
// for a dead context or brush or a context without a surface.
int32_t fillRect(Hdc hdc, const Rect& rect, Hbrush brush);

} // namespace plat
