// Pens, solid-fill brushes and custom line caps of the flat 2-D drawing API. The
// painters make pens and brushes for one paint operation (through gfx/) and delete
// them before it ends; the drawing functions (draw_shapes.h) stroke with every
// setting a pen holds. UI thread.
#pragma once

#include "platform/draw/draw_status.h"

namespace plat {

// A line's ends. The anchors are shapes centred on the end point, about twice the
// pen's width across; Custom draws the pen's custom cap (Flat when it has none).
enum class GpLineCap : int32_t {
    Flat = 0,
    Square = 1,
    Round = 2,
    Triangle = 3,
    NoAnchor = 0x10,
    SquareAnchor = 0x11,
    RoundAnchor = 0x12,
    DiamondAnchor = 0x13,
    ArrowAnchor = 0x14,
    Custom = 0xFF,
};

// The ends of the dashes inside a dashed line.
enum class GpDashCap : int32_t {
    Flat = 0,
    Round = 2,
    Triangle = 3,
};

// Corners: MiterClipped cuts a miter longer than the limit, Miter bevels it.
enum class GpLineJoin : int32_t {
    Miter = 0,
    Bevel = 1,
    Round = 2,
    MiterClipped = 3,
};

// Preset patterns in pen widths: Dash 3 on 1 off, Dot 1-1, DashDot 3-1-1-1,
// DashDotDot 3-1-1-1-1-1; Custom is the pen's dash array.
enum class GpDashStyle : int32_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Custom = 5,
};

// Center strokes on the outline; Inset keeps the stroke inside closed figures (open
// figures and compound pens stroke centred).
enum class GpPenAlignment : int32_t {
    Center = 0,
    Inset = 1,
};

// What a pen or brush fills with; only solid colours exist here.
enum class GpPenType : int32_t {
    SolidColor = 0,
    HatchFill = 1,
    TextureFill = 2,
    PathGradient = 3,
    LinearGradient = 4,
    Unknown = -1,
};
enum class GpBrushType : int32_t {
    SolidColor = 0,
    HatchFill = 1,
    TextureFill = 2,
    PathGradient = 3,
    LinearGradient = 4,
};

// Every function: InvalidParameter for a dead object, an enumeration value outside
// its list, a non-finite number or a bad array; outputs are written only on Ok.

// ---- Pens
// A pen of the colour and width. The width is in `unit` (World and Pixel are pixels
// here; Point, Inch, Document and Millimeter convert at 96 dpi); width 0 draws the
// thinnest line, one pixel. InvalidParameter for a negative or non-finite width or
// the Display unit; `out` is then none.
[[nodiscard]] GpStatus gdipCreatePen1(Argb colour, float width, GpUnit unit, GpPen& out);
// A pen filling its strokes with the brush (its colour: brushes are solid here).
[[nodiscard]] GpStatus gdipCreatePen2(GpBrush brush, float width, GpUnit unit, GpPen& out);
// A new pen with every setting of this one (its custom caps copied too).
[[nodiscard]] GpStatus gdipClonePen(GpPen pen, GpPen& out);
// InvalidParameter for a dead pen (deleting twice, say). Deletes its custom caps.
[[nodiscard]] GpStatus gdipDeletePen(GpPen pen);
[[nodiscard]] GpStatus gdipGetPenWidth(GpPen pen, float& width);
[[nodiscard]] GpStatus gdipSetPenWidth(GpPen pen, float width);
[[nodiscard]] GpStatus gdipGetPenUnit(GpPen pen, GpUnit& unit);
[[nodiscard]] GpStatus gdipSetPenUnit(GpPen pen, GpUnit unit);
// Start, end and dash caps in one call.
[[nodiscard]] GpStatus gdipSetPenLineCap197819(
    GpPen pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap);
[[nodiscard]] GpStatus gdipSetPenStartCap(GpPen pen, GpLineCap cap);
[[nodiscard]] GpStatus gdipSetPenEndCap(GpPen pen, GpLineCap cap);
[[nodiscard]] GpStatus gdipSetPenDashCap197819(GpPen pen, GpDashCap cap);
[[nodiscard]] GpStatus gdipGetPenStartCap(GpPen pen, GpLineCap& cap);
[[nodiscard]] GpStatus gdipGetPenEndCap(GpPen pen, GpLineCap& cap);
[[nodiscard]] GpStatus gdipGetPenDashCap197819(GpPen pen, GpDashCap& cap);
[[nodiscard]] GpStatus gdipSetPenLineJoin(GpPen pen, GpLineJoin join);
[[nodiscard]] GpStatus gdipGetPenLineJoin(GpPen pen, GpLineJoin& join);
// The pen keeps its own copy and its cap becomes Custom. Getting gives a new copy
// (the caller deletes it), or none while the pen has no custom cap there.
[[nodiscard]] GpStatus gdipSetPenCustomStartCap(GpPen pen, GpCustomLineCap cap);
[[nodiscard]] GpStatus gdipGetPenCustomStartCap(GpPen pen, GpCustomLineCap& cap);
[[nodiscard]] GpStatus gdipSetPenCustomEndCap(GpPen pen, GpCustomLineCap cap);
[[nodiscard]] GpStatus gdipGetPenCustomEndCap(GpPen pen, GpCustomLineCap& cap);
// A limit below 1 is taken as 1.
[[nodiscard]] GpStatus gdipSetPenMiterLimit(GpPen pen, float limit);
[[nodiscard]] GpStatus gdipGetPenMiterLimit(GpPen pen, float& limit);
[[nodiscard]] GpStatus gdipSetPenMode(GpPen pen, GpPenAlignment alignment);
[[nodiscard]] GpStatus gdipGetPenMode(GpPen pen, GpPenAlignment& alignment);
// The pen's own transform shapes its stroke (a scale of (1, 3) draws lines three
// times as thick across y); its translation is kept and has no effect. Setting a
// matrix with no inverse is InvalidParameter. Get writes the elements into the
// given matrix.
[[nodiscard]] GpStatus gdipSetPenTransform(GpPen pen, GpMatrix matrix);
[[nodiscard]] GpStatus gdipGetPenTransform(GpPen pen, GpMatrix matrix);
[[nodiscard]] GpStatus gdipResetPenTransform(GpPen pen);
[[nodiscard]] GpStatus gdipMultiplyPenTransform(GpPen pen, GpMatrix matrix, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipRotatePenTransform(GpPen pen, float angle, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipScalePenTransform(GpPen pen, float sx, float sy, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipTranslatePenTransform(GpPen pen, float dx, float dy, GpMatrixOrder order);
[[nodiscard]] GpStatus gdipGetPenColor(GpPen pen, Argb& colour);
[[nodiscard]] GpStatus gdipSetPenColor(GpPen pen, Argb colour);
// The pen takes the brush's fill; getting it gives a new brush the caller deletes.
[[nodiscard]] GpStatus gdipSetPenBrushFill(GpPen pen, GpBrush brush);
[[nodiscard]] GpStatus gdipGetPenBrushFill(GpPen pen, GpBrush& brush);
[[nodiscard]] GpStatus gdipGetPenFillType(GpPen pen, GpPenType& type);
// A preset style sets the pen's dash array to its pattern; Solid empties it.
[[nodiscard]] GpStatus gdipSetPenDashStyle(GpPen pen, GpDashStyle style);
[[nodiscard]] GpStatus gdipGetPenDashStyle(GpPen pen, GpDashStyle& style);
// Where the pattern starts along the line, in pen widths.
[[nodiscard]] GpStatus gdipGetPenDashOffset(GpPen pen, float& offset);
[[nodiscard]] GpStatus gdipSetPenDashOffset(GpPen pen, float offset);
// The count is 0 for a solid pen; GetPenDashArray needs exactly that count.
[[nodiscard]] GpStatus gdipGetPenDashCount(GpPen pen, int32_t& count);
[[nodiscard]] GpStatus gdipGetPenDashArray(GpPen pen, float* dashes, int32_t count);
// Dash and gap lengths in pen widths, all positive, count at least 1; the style
// becomes Custom.
[[nodiscard]] GpStatus gdipSetPenDashArray(GpPen pen, const float* dashes, int32_t count);
// Bands across the stroke as fractions of its width, from one side: an even count
// (at least 2) of values rising from 0 to 1, each pair one band ({0, 0.2, 0.7, 1}:
// two lines). Count 0 is not accepted; GetPenCompoundArray needs the exact count.
[[nodiscard]] GpStatus gdipSetPenCompoundArray(GpPen pen, const float* values, int32_t count);
[[nodiscard]] GpStatus gdipGetPenCompoundCount(GpPen pen, int32_t& count);
[[nodiscard]] GpStatus gdipGetPenCompoundArray(GpPen pen, float* values, int32_t count);

// ---- Custom line caps: made from a fill path and/or a stroke path (at least one;
// both copied) in pen widths, drawn at a line's end rotated so that +y points
// outwards along the line. The base cap is drawn under it.
[[nodiscard]] GpStatus gdipCreateCustomLineCap(
    GpPath fillPath, GpPath strokePath, GpLineCap baseCap, float baseInset, GpCustomLineCap& out);
[[nodiscard]] GpStatus gdipDeleteCustomLineCap(GpCustomLineCap cap);
[[nodiscard]] GpStatus gdipCloneCustomLineCap(GpCustomLineCap cap, GpCustomLineCap& out);

// ---- Brushes
// A brush filling with one colour (alpha composites over what is there).
[[nodiscard]] GpStatus gdipCreateSolidFill(Argb colour, GpSolidFill& out);
[[nodiscard]] GpStatus gdipSetSolidFillColor(GpSolidFill brush, Argb colour);
[[nodiscard]] GpStatus gdipGetSolidFillColor(GpSolidFill brush, Argb& colour);
[[nodiscard]] GpStatus gdipCloneBrush(GpBrush brush, GpBrush& out);
[[nodiscard]] GpStatus gdipGetBrushType(GpBrush brush, GpBrushType& type);
// Any brush; InvalidParameter for a dead one.
[[nodiscard]] GpStatus gdipDeleteBrush(GpBrush brush);

} // namespace plat
