// Start-up tokens and graphics objects of the flat 2-D drawing API: a graphics object
// draws lines, rectangle outlines and fills onto a device context's current surface.
// The painters (through gfx/) make one per paint operation on a memory context.
// Pixel model: pixel centres lie on integer coordinates, so pixel (i, j) covers
// i-0.5..i+0.5 and j-0.5..j+0.5. Aliased fills cover the pixels whose centres lie
// in [x, x+w) x [y, y+h); strokes are centred on their path. UI thread only.
#pragma once

#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"

namespace plat {

// Drawing does not depend on start-up: any number of tokens may be live (one per
// skinned window, say), and shutting down an unknown token does nothing. Version 1
// is the only one; others give UnsupportedGdiplusVersion.
[[nodiscard]] GpStatus gdiplusStartup(uint32_t& token, uint32_t version = 1);
void gdiplusShutdown(uint32_t token);

// A graphics object on any live device context (a window's, a memory context's, or
// the screen, which draws nothing). It draws on whatever surface the context has
// at each call. InvalidParameter for 0 or a dead context.
[[nodiscard]] GpStatus gdipCreateFromHdc(Hdc hdc, GpGraphics& out);
[[nodiscard]] GpStatus gdipDeleteGraphics(GpGraphics graphics);

[[nodiscard]] GpStatus gdipSetSmoothingMode(GpGraphics graphics, GpSmoothingMode mode);
[[nodiscard]] GpStatus gdipGetSmoothingMode(GpGraphics graphics, GpSmoothingMode& mode);

// Every drawing call: InvalidParameter for a dead graphics object, pen or brush, a
// non-finite coordinate or a negative rectangle size; Win32Error when the graphics
// object's device context has died.

// A line between two points; flat ends when antialiased, both end pixels included
// when aliased, so a 1-px line from (0,0) to (9,0) covers pixels 0..9 of row 0.
[[nodiscard]] GpStatus gdipDrawLine(GpGraphics graphics, GpPen pen, float x1, float y1, float x2, float y2);
// The outline of (x, y)-(x+width, y+height): with a 1-px pen, (0, 0, w-1, h-1) lands
// exactly on the outer pixels of a w x h surface.
[[nodiscard]] GpStatus gdipDrawRectangle(
    GpGraphics graphics, GpPen pen, float x, float y, float width, float height);
// Aliased: pixels x..x+width-1 for whole numbers. Antialiased: the area between the
// pixel centres' grid lines x and x+width, so edge pixels are half covered.
[[nodiscard]] GpStatus gdipFillRectangle(
    GpGraphics graphics, GpBrush brush, float x, float y, float width, float height);

} // namespace plat
