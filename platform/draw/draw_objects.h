// Pens and solid-fill brushes of the flat 2-D drawing API. The painters make them
// for one paint operation (through gfx/) and delete them before it ends. UI thread.
#pragma once

#include "platform/draw/draw_status.h"

namespace plat {

// A pen of the colour and width. The width is in `unit` (World and Pixel are pixels
// here; Point, Inch, Document and Millimeter convert at 96 dpi); width 0 draws the
// thinnest line, one pixel. InvalidParameter for a negative or non-finite width or
// the Display unit; `out` is then none.
[[nodiscard]] GpStatus gdipCreatePen1(Argb colour, float width, GpUnit unit, GpPen& out);
// InvalidParameter for a dead pen (deleting twice, say).
[[nodiscard]] GpStatus gdipDeletePen(GpPen pen);
[[nodiscard]] GpStatus gdipGetPenWidth(GpPen pen, float& width);
[[nodiscard]] GpStatus gdipGetPenColor(GpPen pen, Argb& colour);

// A brush filling with one colour (alpha composites over what is there).
[[nodiscard]] GpStatus gdipCreateSolidFill(Argb colour, GpSolidFill& out);
[[nodiscard]] GpStatus gdipSetSolidFillColor(GpSolidFill brush, Argb colour);
[[nodiscard]] GpStatus gdipGetSolidFillColor(GpSolidFill brush, Argb& colour);
// Any brush; InvalidParameter for a dead one.
[[nodiscard]] GpStatus gdipDeleteBrush(GpBrush brush);

} // namespace plat
