// The drawing functions of graphics objects: lines, arcs, Béziers, rectangles,
// ellipses, pies, polygons, cardinal splines, paths and regions, outlined with a pen
// or filled with a brush, and clearing. Called by GfxGraphics; everything goes
// through the graphics object's transforms, clip and modes (see draw_graphics.h for
// the pixel model: pixel centres on integer coordinates). UI thread only.
#pragma once

#include "platform/draw/draw_status.h"
#include "platform/draw/geometry/draw_geometry.h"

namespace plat {

// Every function: InvalidParameter for a dead graphics object, pen, brush, path or
// region, a null array, a count out of range, or a non-finite coordinate; Win32Error
// when the graphics object's device context has died; ObjectBusy while its context
// is out. Nothing is drawn then.
//
// Strokes honour every setting of the pen: width (0: one device pixel) and unit,
// start, end and dash caps, joins and miter limit, dash style, offset and array,
// compound bands, alignment (Inset strokes closed figures inside their outline) and
// the pen's transform. Aliased open figures with flat ends reach to the edges of
// their end pixels, so a 1-px line from (0, 0) to (9, 0) covers pixels 0..9.

// ---- Lines: count at least 2.
[[nodiscard]] GpStatus gdipDrawLineI(
    GpGraphics graphics, GpPen pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
[[nodiscard]] GpStatus gdipDrawLines(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipDrawLinesI(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count);

// ---- Arcs of the ellipse in (x, y, width, height): angles in degrees clockwise from
// the x axis, measured from the centre; a sweep of 360 or more is the whole ellipse.
[[nodiscard]] GpStatus gdipDrawArc(GpGraphics graphics, GpPen pen, float x, float y, float width,
    float height, float startAngle, float sweepAngle);
[[nodiscard]] GpStatus gdipDrawArcI(GpGraphics graphics, GpPen pen, int32_t x, int32_t y, int32_t width,
    int32_t height, float startAngle, float sweepAngle);

// ---- Cubic Béziers: start, two control points, end; Beziers takes 3n + 1 points.
[[nodiscard]] GpStatus gdipDrawBezier(GpGraphics graphics, GpPen pen, float x1, float y1, float x2, float y2,
    float x3, float y3, float x4, float y4);
[[nodiscard]] GpStatus gdipDrawBezierI(GpGraphics graphics, GpPen pen, int32_t x1, int32_t y1, int32_t x2,
    int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
[[nodiscard]] GpStatus gdipDrawBeziers(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipDrawBeziersI(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count);

// ---- Rectangles: a negative width or height is InvalidParameter; count at least 1.
[[nodiscard]] GpStatus gdipDrawRectangleI(
    GpGraphics graphics, GpPen pen, int32_t x, int32_t y, int32_t width, int32_t height);
[[nodiscard]] GpStatus gdipDrawRectangles(GpGraphics graphics, GpPen pen, const RectF* rects, int32_t count);
[[nodiscard]] GpStatus gdipDrawRectanglesI(GpGraphics graphics, GpPen pen, const RectI* rects, int32_t count);

// ---- Ellipses and pies (the arc and the lines from its ends to the centre).
[[nodiscard]] GpStatus gdipDrawEllipse(
    GpGraphics graphics, GpPen pen, float x, float y, float width, float height);
[[nodiscard]] GpStatus gdipDrawEllipseI(
    GpGraphics graphics, GpPen pen, int32_t x, int32_t y, int32_t width, int32_t height);
[[nodiscard]] GpStatus gdipDrawPie(GpGraphics graphics, GpPen pen, float x, float y, float width,
    float height, float startAngle, float sweepAngle);
[[nodiscard]] GpStatus gdipDrawPieI(GpGraphics graphics, GpPen pen, int32_t x, int32_t y, int32_t width,
    int32_t height, float startAngle, float sweepAngle);

// ---- Polygons: closed; count at least 2.
[[nodiscard]] GpStatus gdipDrawPolygon(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipDrawPolygonI(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count);

// ---- Paths: every figure, closed ones closed.
[[nodiscard]] GpStatus gdipDrawPath(GpGraphics graphics, GpPen pen, GpPath path);

// ---- Cardinal splines through the points (count at least 2): tension 0.5 unless
// given, 0 draws straight lines. Curve3 draws `segments` segments (at least 1) from
// point `offset`, with offset + segments < count.
[[nodiscard]] GpStatus gdipDrawCurve(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipDrawCurveI(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count);
[[nodiscard]] GpStatus gdipDrawCurve2(
    GpGraphics graphics, GpPen pen, const PointF* points, int32_t count, float tension);
[[nodiscard]] GpStatus gdipDrawCurve2I(
    GpGraphics graphics, GpPen pen, const PointI* points, int32_t count, float tension);
[[nodiscard]] GpStatus gdipDrawCurve3(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count,
    int32_t offset, int32_t segments, float tension);
[[nodiscard]] GpStatus gdipDrawCurve3I(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count,
    int32_t offset, int32_t segments, float tension);

// ---- Closed cardinal splines (count at least 3).
[[nodiscard]] GpStatus gdipDrawClosedCurve(
    GpGraphics graphics, GpPen pen, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipDrawClosedCurveI(
    GpGraphics graphics, GpPen pen, const PointI* points, int32_t count);
[[nodiscard]] GpStatus gdipDrawClosedCurve2(
    GpGraphics graphics, GpPen pen, const PointF* points, int32_t count, float tension);
[[nodiscard]] GpStatus gdipDrawClosedCurve2I(
    GpGraphics graphics, GpPen pen, const PointI* points, int32_t count, float tension);

// ---- Clearing: every pixel inside the clip becomes the colour (its alpha replaces,
// it does not blend).
[[nodiscard]] GpStatus gdipGraphicsClear(GpGraphics graphics, Argb colour);

// ---- Fills: aliased, the pixels whose centres the shape holds (a rectangle
// (x, y, w, h): x <= i < x + w); antialiased, the covered part of each pixel's cell.
[[nodiscard]] GpStatus gdipFillRectangleI(
    GpGraphics graphics, GpBrush brush, int32_t x, int32_t y, int32_t width, int32_t height);
// Count at least 1; overlapping rectangles are filled once.
[[nodiscard]] GpStatus gdipFillRectangles(
    GpGraphics graphics, GpBrush brush, const RectF* rects, int32_t count);
[[nodiscard]] GpStatus gdipFillRectanglesI(
    GpGraphics graphics, GpBrush brush, const RectI* rects, int32_t count);
// Count at least 2 (two points fill nothing).
[[nodiscard]] GpStatus gdipFillPolygon(
    GpGraphics graphics, GpBrush brush, const PointF* points, int32_t count, GpFillMode fillMode);
[[nodiscard]] GpStatus gdipFillPolygonI(
    GpGraphics graphics, GpBrush brush, const PointI* points, int32_t count, GpFillMode fillMode);
[[nodiscard]] GpStatus gdipFillEllipse(
    GpGraphics graphics, GpBrush brush, float x, float y, float width, float height);
[[nodiscard]] GpStatus gdipFillEllipseI(
    GpGraphics graphics, GpBrush brush, int32_t x, int32_t y, int32_t width, int32_t height);
[[nodiscard]] GpStatus gdipFillPie(GpGraphics graphics, GpBrush brush, float x, float y, float width,
    float height, float startAngle, float sweepAngle);
[[nodiscard]] GpStatus gdipFillPieI(GpGraphics graphics, GpBrush brush, int32_t x, int32_t y, int32_t width,
    int32_t height, float startAngle, float sweepAngle);
// With the path's own fill mode.
[[nodiscard]] GpStatus gdipFillPath(GpGraphics graphics, GpBrush brush, GpPath path);
// Closed cardinal splines (count at least 3): FillClosedCurve is tension 0.5,
// alternate fill.
[[nodiscard]] GpStatus gdipFillClosedCurve(
    GpGraphics graphics, GpBrush brush, const PointF* points, int32_t count);
[[nodiscard]] GpStatus gdipFillClosedCurve2(GpGraphics graphics, GpBrush brush, const PointF* points,
    int32_t count, float tension, GpFillMode fillMode);
[[nodiscard]] GpStatus gdipFillClosedCurveI(
    GpGraphics graphics, GpBrush brush, const PointI* points, int32_t count);
[[nodiscard]] GpStatus gdipFillClosedCurve2I(GpGraphics graphics, GpBrush brush, const PointI* points,
    int32_t count, float tension, GpFillMode fillMode);
// The pixels of the region (world coordinates through the world transform).
[[nodiscard]] GpStatus gdipFillRegion(GpGraphics graphics, GpBrush brush, GpRegion region);

} // namespace plat
