// GfxGraphics's lines, curves, shapes, paths and fills over the drawing API
// (platform/draw/shapes/draw_shapes.h). Arrays of point and rectangle records cross as one
// contiguous copy that comes back into the records after the call.
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_native_object.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_region.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_status.h"
#include "platform/draw/shapes/draw_shapes.h"

#include <algorithm>

using namespace plat;

namespace {

// Calls `call(block, count)` with a contiguous copy of the records (none when there
// are none), copies the block back into them and stores the status.
template <typename Record, typename Call> int32_t withBlock(std::vector<Record>& records, Call call)
{
    std::vector<Record> block(records.begin(), records.end());
    GpStatus status = call(block.empty() ? nullptr : block.data(), static_cast<int32_t>(block.size()));
    std::copy(block.begin(), block.end(), records.begin());
    return storeGdiplusStatus(status);
}

GpPath pathOf(const GfxNativeObject& path) { return static_cast<GpPath>(path.getHandle()); }

GpFillMode fillModeOf(int32_t mode) { return static_cast<GpFillMode>(mode); }

} // namespace

int32_t GfxGraphics::drawLineI(const GfxPen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return storeGdiplusStatus(gdipDrawLineI(m_graphics, pen.pen(), x1, y1, x2, y2));
}

int32_t GfxGraphics::drawLines(const GfxPen& pen, std::vector<PointF>& points)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipDrawLines(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawLinesI(const GfxPen& pen, std::vector<PointI>& points)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipDrawLinesI(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawArc(
    const GfxPen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return storeGdiplusStatus(
        gdipDrawArc(m_graphics, pen.pen(), x, y, width, height, startAngle, sweepAngle));
}

int32_t GfxGraphics::drawArcI(const GfxPen& pen, int32_t x, int32_t y, int32_t width, int32_t height,
    float startAngle, float sweepAngle)
{
    return storeGdiplusStatus(
        gdipDrawArcI(m_graphics, pen.pen(), x, y, width, height, startAngle, sweepAngle));
}

int32_t GfxGraphics::drawBezier(
    const GfxPen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    return storeGdiplusStatus(gdipDrawBezier(m_graphics, pen.pen(), x1, y1, x2, y2, x3, y3, x4, y4));
}

int32_t GfxGraphics::drawBezierI(const GfxPen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
    int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    return storeGdiplusStatus(gdipDrawBezierI(m_graphics, pen.pen(), x1, y1, x2, y2, x3, y3, x4, y4));
}

int32_t GfxGraphics::drawBeziers(const GfxPen& pen, std::vector<PointF>& points)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipDrawBeziers(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawBeziersI(const GfxPen& pen, std::vector<PointI>& points)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipDrawBeziersI(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawRectangleI(const GfxPen& pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return storeGdiplusStatus(gdipDrawRectangleI(m_graphics, pen.pen(), x, y, width, height));
}

int32_t GfxGraphics::drawRectangles(const GfxPen& pen, std::vector<RectF>& rects)
{
    return withBlock(rects, [&](const RectF* block, int32_t count) {
        return gdipDrawRectangles(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawRectanglesI(const GfxPen& pen, std::vector<RectI>& rects)
{
    return withBlock(rects, [&](const RectI* block, int32_t count) {
        return gdipDrawRectanglesI(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawEllipse(const GfxPen& pen, float x, float y, float width, float height)
{
    return storeGdiplusStatus(gdipDrawEllipse(m_graphics, pen.pen(), x, y, width, height));
}

int32_t GfxGraphics::drawEllipseI(const GfxPen& pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return storeGdiplusStatus(gdipDrawEllipseI(m_graphics, pen.pen(), x, y, width, height));
}

int32_t GfxGraphics::drawPie(
    const GfxPen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return storeGdiplusStatus(
        gdipDrawPie(m_graphics, pen.pen(), x, y, width, height, startAngle, sweepAngle));
}

int32_t GfxGraphics::drawPieI(const GfxPen& pen, int32_t x, int32_t y, int32_t width, int32_t height,
    float startAngle, float sweepAngle)
{
    return storeGdiplusStatus(
        gdipDrawPieI(m_graphics, pen.pen(), x, y, width, height, startAngle, sweepAngle));
}

int32_t GfxGraphics::drawPolygon(const GfxPen& pen, std::vector<PointF>& points)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipDrawPolygon(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawPolygonI(const GfxPen& pen, std::vector<PointI>& points)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipDrawPolygonI(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawPath(const GfxPen& pen, const GfxNativeObject& path)
{
    return storeGdiplusStatus(gdipDrawPath(m_graphics, pen.pen(), pathOf(path)));
}

int32_t GfxGraphics::drawCurve(const GfxPen& pen, std::vector<PointF>& points)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipDrawCurve(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawCurveI(const GfxPen& pen, std::vector<PointI>& points)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipDrawCurveI(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawCurve2(const GfxPen& pen, std::vector<PointF>& points, float tension)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipDrawCurve2(m_graphics, pen.pen(), block, count, tension);
    });
}

int32_t GfxGraphics::drawCurve2I(const GfxPen& pen, std::vector<PointI>& points, float tension)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipDrawCurve2I(m_graphics, pen.pen(), block, count, tension);
    });
}

int32_t GfxGraphics::drawCurve3(
    const GfxPen& pen, std::vector<PointF>& points, int32_t offset, int32_t segments, float tension)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipDrawCurve3(m_graphics, pen.pen(), block, count, offset, segments, tension);
    });
}

int32_t GfxGraphics::drawCurve3I(
    const GfxPen& pen, std::vector<PointI>& points, int32_t offset, int32_t segments, float tension)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipDrawCurve3I(m_graphics, pen.pen(), block, count, offset, segments, tension);
    });
}

int32_t GfxGraphics::drawClosedCurve(const GfxPen& pen, std::vector<PointF>& points)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipDrawClosedCurve(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawClosedCurveI(const GfxPen& pen, std::vector<PointI>& points)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipDrawClosedCurveI(m_graphics, pen.pen(), block, count);
    });
}

int32_t GfxGraphics::drawClosedCurve2(const GfxPen& pen, std::vector<PointF>& points, float tension)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipDrawClosedCurve2(m_graphics, pen.pen(), block, count, tension);
    });
}

int32_t GfxGraphics::drawClosedCurve2I(const GfxPen& pen, std::vector<PointI>& points, float tension)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipDrawClosedCurve2I(m_graphics, pen.pen(), block, count, tension);
    });
}

int32_t GfxGraphics::graphicsClear(uint32_t argb)
{
    return storeGdiplusStatus(gdipGraphicsClear(m_graphics, argb));
}

int32_t GfxGraphics::fillRectangleRect(const GfxSolidBrush& brush, const RectF& rect)
{
    return fillRectangle(brush, rect.x, rect.y, rect.width, rect.height);
}

int32_t GfxGraphics::fillRectangleI(
    const GfxSolidBrush& brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return storeGdiplusStatus(gdipFillRectangleI(m_graphics, brush.brush(), x, y, width, height));
}

int32_t GfxGraphics::fillRectangles(const GfxSolidBrush& brush, std::vector<RectF>& rects)
{
    return withBlock(rects, [&](const RectF* block, int32_t count) {
        return gdipFillRectangles(m_graphics, brush.brush(), block, count);
    });
}

int32_t GfxGraphics::fillRectanglesI(const GfxSolidBrush& brush, std::vector<RectI>& rects)
{
    return withBlock(rects, [&](const RectI* block, int32_t count) {
        return gdipFillRectanglesI(m_graphics, brush.brush(), block, count);
    });
}

int32_t GfxGraphics::fillPolygon(const GfxSolidBrush& brush, std::vector<PointF>& points, int32_t fillMode)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipFillPolygon(m_graphics, brush.brush(), block, count, fillModeOf(fillMode));
    });
}

int32_t GfxGraphics::fillPolygonI(const GfxSolidBrush& brush, std::vector<PointI>& points, int32_t fillMode)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipFillPolygonI(m_graphics, brush.brush(), block, count, fillModeOf(fillMode));
    });
}

int32_t GfxGraphics::fillEllipse(const GfxSolidBrush& brush, float x, float y, float width, float height)
{
    return storeGdiplusStatus(gdipFillEllipse(m_graphics, brush.brush(), x, y, width, height));
}

int32_t GfxGraphics::fillEllipseI(
    const GfxSolidBrush& brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return storeGdiplusStatus(gdipFillEllipseI(m_graphics, brush.brush(), x, y, width, height));
}

int32_t GfxGraphics::fillPie(const GfxSolidBrush& brush, float x, float y, float width, float height,
    float startAngle, float sweepAngle)
{
    return storeGdiplusStatus(
        gdipFillPie(m_graphics, brush.brush(), x, y, width, height, startAngle, sweepAngle));
}

int32_t GfxGraphics::fillPieI(const GfxSolidBrush& brush, int32_t x, int32_t y, int32_t width, int32_t height,
    float startAngle, float sweepAngle)
{
    return storeGdiplusStatus(
        gdipFillPieI(m_graphics, brush.brush(), x, y, width, height, startAngle, sweepAngle));
}

int32_t GfxGraphics::fillPath(const GfxSolidBrush& brush, const GfxNativeObject& path)
{
    return storeGdiplusStatus(gdipFillPath(m_graphics, brush.brush(), pathOf(path)));
}

int32_t GfxGraphics::fillClosedCurve(const GfxSolidBrush& brush, std::vector<PointF>& points)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipFillClosedCurve(m_graphics, brush.brush(), block, count);
    });
}

int32_t GfxGraphics::fillClosedCurve2(
    const GfxSolidBrush& brush, std::vector<PointF>& points, float tension, int32_t fillMode)
{
    return withBlock(points, [&](const PointF* block, int32_t count) {
        return gdipFillClosedCurve2(m_graphics, brush.brush(), block, count, tension, fillModeOf(fillMode));
    });
}

int32_t GfxGraphics::fillClosedCurveI(const GfxSolidBrush& brush, std::vector<PointI>& points)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipFillClosedCurveI(m_graphics, brush.brush(), block, count);
    });
}

int32_t GfxGraphics::fillClosedCurve2I(
    const GfxSolidBrush& brush, std::vector<PointI>& points, float tension, int32_t fillMode)
{
    return withBlock(points, [&](const PointI* block, int32_t count) {
        return gdipFillClosedCurve2I(m_graphics, brush.brush(), block, count, tension, fillModeOf(fillMode));
    });
}

int32_t GfxGraphics::fillRegion(const GfxSolidBrush& brush, const GfxRegion& region)
{
    return storeGdiplusStatus(gdipFillRegion(m_graphics, brush.brush(), region.region()));
}
