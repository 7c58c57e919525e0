// Lines, curves, shapes, paths and regions over Cairo; see draw_shapes.h. Every
// outline becomes a list of figures in world coordinates (draw_figures.h), stroked by
// one routine that applies the pen's settings (draw_stroke.h); every fill becomes a
// Cairo path filled with the brush's colour. Both draw in the target's shape space
// (pixel centres on integers).
#include "platform/draw/shapes/draw_shapes.h"

#include "platform/draw/geometry/draw_geometry_internal.h"
#include "platform/draw/graphics/draw_registry.h"
#include "platform/draw/shapes/draw_figures.h"
#include "platform/draw/shapes/draw_stroke.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace plat {

using namespace draw;

namespace {

using Point = draw::FigurePoint;

// NaN and infinities both fail. The drawing functions pass their loose coordinates through this
// test before any figure is built from them.
bool finite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Looks at x and y as floats, so it serves integer and float points alike. A count of zero or less
// gives true without reading anything, so the null and count tests belong to the caller (see
// validPoints).
template <typename P> bool finitePoints(const P* points, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (!std::isfinite(static_cast<float>(points[i].x))
            || !std::isfinite(static_cast<float>(points[i].y)))
            return false;
    return true;
}

// A negative count gives an empty vector. Callers pass the original count on beside it, so the
// float function still rejects the call. Integers beyond 2^24 can be rounded to the nearest float.
std::vector<PointF> toFloat(const PointI* points, int32_t count)
{
    std::vector<PointF> out;
    // Without the clamp a negative count would turn into a huge size_t and reserve would throw.
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        out.push_back({ static_cast<float>(points[i].x), static_cast<float>(points[i].y) });
    return out;
}

// Converts the position and the size separately and leaves a negative width or height as it is;
// validRects rejects those later.
std::vector<RectF> toFloat(const RectI* rects, int32_t count)
{
    std::vector<RectF> out;
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        out.push_back({ static_cast<float>(rects[i].x), static_cast<float>(rects[i].y),
            static_cast<float>(rects[i].width), static_cast<float>(rects[i].height) });
    return out;
}

// ---- Figures of the shapes.

Figure polyline(const PointF* points, int32_t count, bool closed)
{
    // Reads points[0] unconditionally, so count must be at least 1. The callers make sure of that
    // by asking validPoints for two or more points first.
    Figure figure;
    figure.start(points[0].x, points[0].y);
    for (int32_t i = 1; i < count; ++i)
        figure.lineTo(points[i].x, points[i].y);
    figure.closed = closed;
    return figure;
}

// A start point and three points per Bézier (what arcBeziers and curveBeziers give).
Figure bezierFigure(const std::vector<PointF>& points, bool closed)
{
    Figure figure;
    // No points gives a figure with nothing in it, and it is left open even when `closed` is true.
    if (points.empty())
        return figure;
    figure.start(points[0].x, points[0].y);
    // Takes the points three at a time after the start. With 7 points i is 1 and then 4, which
    // makes two curves; a leftover point or two at the end would be ignored.
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        figure.bezierTo({ points[i].x, points[i].y }, { points[i + 1].x, points[i + 1].y },
            { points[i + 2].x, points[i + 2].y });
    figure.closed = closed;
    return figure;
}

// Clockwise from the top-left corner.
Figure rectangleFigure(const RectF& rect)
{
    Figure figure;
    double left = rect.x, top = rect.y;
    // The far edges are added up in double. In float, x = 16777216 with width 1 would give a right
    // edge equal to the left one; in double it is 16777217.
    double right = left + static_cast<double>(rect.width), bottom = top + static_cast<double>(rect.height);
    figure.start(left, top);
    figure.lineTo(right, top);
    figure.lineTo(right, bottom);
    figure.lineTo(left, bottom);
    figure.closed = true;
    return figure;
}

// The arc's Bézier points; a whole turn is made of four quarters, each from its own
// start angle, so that every curve spans exactly a quarter of the turn.
std::vector<PointF> arcPoints(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    // Sweeps short of a full turn go straight through. 360 or more in either direction ends up as
    // exactly one turn, so 450 draws the same closed round as 360.
    if (std::fabs(sweepAngle) < 360)
        return arcBeziers(x, y, width, height, startAngle, sweepAngle);
    // The sign keeps the direction of the sweep, which decides the order in which the points run.
    float quarter = sweepAngle > 0 ? 90.0f : -90.0f;
    std::vector<PointF> points;
    for (int i = 0; i < 4; ++i) {
        // A start angle of 30 and a positive sweep give quarters starting at 30, 120, 210 and 300
        // degrees.
        std::vector<PointF> part = arcBeziers(x, y, width, height, startAngle + quarter * i, quarter);
        // Each quarter begins where the previous one ended, so every part after the first drops
        // its first point. Keeping it would break the layout of one start and three points per
        // curve that bezierFigure steps through.
        points.insert(points.end(), points.empty() ? part.begin() : part.begin() + 1, part.end());
    }
    return points;
}

// One full turn from angle 0, marked closed so that the outline has no line ends where it meets
// itself.
Figure ellipseFigure(float x, float y, float width, float height)
{
    return bezierFigure(arcPoints(x, y, width, height, 0, 360), true);
}

// The centre, the arc's start, the arc, back to the centre.
Figure pieFigure(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    // Only the points and kinds of this figure are used below, so its closed flag has no effect on
    // the pie.
    Figure arc = bezierFigure(arcPoints(x, y, width, height, startAngle, sweepAngle), true);
    Figure figure;
    figure.start(x + width / 2.0, y + height / 2.0);
    for (size_t i = 0; i < arc.points.size(); ++i) {
        figure.points.push_back(arc.points[i]);
        // The arc's Start becomes a Line, which draws the first radius from the centre. Copied
        // unchanged, it would put a second start inside the same figure. The second radius comes
        // from closing the figure.
        figure.kinds.push_back(arc.kinds[i] == Figure::Start ? Figure::Line : arc.kinds[i]);
    }
    figure.closed = true;
    return figure;
}

// The figures of the context's current path (user space).
Figures figuresOfCurrentPath(cairo_t* cr)
{
    Figures figures;
    // Cairo hands back a copy in the user space of the current matrix, so the caller sets the
    // matrix it wants first. On an error the copy has no data and the result is an empty list, but
    // it must still be destroyed.
    cairo_path_t* path = cairo_copy_path(cr);
    // header.length counts the header itself as well as its points, so adding it lands on the next
    // header. The points of an element therefore start at data[1].
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* data = &path->data[i];
        switch (data->header.type) {
        case CAIRO_PATH_MOVE_TO:
            figures.emplace_back();
            figures.back().start(data[1].point.x, data[1].point.y);
            break;
        case CAIRO_PATH_LINE_TO:
            // A segment with no move before it has no figure to join and is skipped; back() on an
            // empty list would be undefined.
            if (!figures.empty())
                figures.back().lineTo(data[1].point.x, data[1].point.y);
            break;
        case CAIRO_PATH_CURVE_TO:
            if (!figures.empty())
                figures.back().bezierTo({ data[1].point.x, data[1].point.y },
                    { data[2].point.x, data[2].point.y }, { data[3].point.x, data[3].point.y });
            break;
        case CAIRO_PATH_CLOSE_PATH:
            // Cairo adds a move to the start after a close; that empty figure drops out.
            if (!figures.empty())
                figures.back().closed = true;
            break;
        }
    }
    cairo_path_destroy(path);
    // A figure that is only a move has nothing to stroke. A single point that was explicitly
    // closed is kept.
    std::erase_if(figures, [](const Figure& f) { return f.points.size() < 2 && !f.closed; });
    return figures;
}

// ---- Filling.

// Fills the current path of the target's context with the colour.
GpStatus fillCurrentPath(DrawTarget& target, Argb colour, cairo_fill_rule_t rule)
{
    cairo_t* cr = target.cr();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The extents must be read before cairo_fill, which clears the current path. They are in the
    // user space active now, the same one that target.drawn is given below.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_set_fill_rule(cr, rule);
    setSourceArgb(cr, colour);
    cairo_fill(cr);
    // The reported area is one unit larger on each side, so a fill from 10 to 20 is reported as 9
    // to 21. Pixels are centred on integers here, so the pixel at 10 reaches out to 9.5.
    target.drawn(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    return GpStatus::Ok;
}

// Takes figures in world coordinates and leaves the painting and the report of the drawn area to
// fillCurrentPath.
GpStatus fillFigures(DrawTarget& target, Argb colour, const Figures& figures, cairo_fill_rule_t rule)
{
    cairo_t* cr = target.cr();
    // A target can be in order and still have no context; drawing then succeeds without doing
    // anything.
    if (!cr)
        return GpStatus::Ok;
    // Cairo transforms points as they are added to the path, so the space has to be chosen before
    // emit. The new path drops whatever an earlier drawing left in the context.
    target.useShapeSpace();
    cairo_new_path(cr);
    emit(cr, figures);
    return fillCurrentPath(target, colour, rule);
}

// Everything other than Winding maps to even-odd, including values outside the enumeration.
// Callers test validFillMode as well, and an invalid mode is refused before the rule is used.
cairo_fill_rule_t fillRule(GpFillMode mode)
{
    return mode == GpFillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

bool validFillMode(GpFillMode mode) { return mode == GpFillMode::Alternate || mode == GpFillMode::Winding; }

// The common checks of a stroke: the target first (dead graphics, dead context, busy),
// then the pen; the shape's own checks follow in each function.
GpStatus strokeChecks(DrawTarget& target, GpPen pen, const PenRecord*& record)
{
    if (target.status() != GpStatus::Ok)
        return target.status();
    // `record` is written only once the target has passed, and is null for a pen that is not in
    // the table. Callers use it only after an Ok.
    record = penTable().find(pen);
    return record ? GpStatus::Ok : GpStatus::InvalidParameter;
}

// Same order as strokeChecks, so a target that cannot be drawn on reports its own status even when
// the brush is dead too.
GpStatus fillChecks(DrawTarget& target, GpBrush brush, const BrushRecord*& record)
{
    if (target.status() != GpStatus::Ok)
        return target.status();
    record = brushTable().find(brush);
    return record ? GpStatus::Ok : GpStatus::InvalidParameter;
}

// Builds the figures with `make` once the pen and arguments are checked.
template <typename Make> GpStatus stroke(GpGraphics graphics, GpPen pen, bool argumentsValid, Make make)
{
    // The caller works out argumentsValid beforehand, but it counts only after the target and the
    // pen have passed. `make` runs last, so the lambdas may index their arrays and rely on the
    // checked counts.
    DrawTarget target(graphics);
    const PenRecord* record = nullptr;
    GpStatus status = strokeChecks(target, pen, record);
    if (status != GpStatus::Ok)
        return status;
    if (!argumentsValid)
        return GpStatus::InvalidParameter;
    return strokeFigures(target, *record, make());
}

template <typename Make>
GpStatus fill(GpGraphics graphics, GpBrush brush, bool argumentsValid, cairo_fill_rule_t rule, Make make)
{
    // The filling counterpart of `stroke`, with the same order of checks. make() also runs when
    // the target has no context; fillFigures then returns Ok and the figures are dropped.
    DrawTarget target(graphics);
    const BrushRecord* record = nullptr;
    GpStatus status = fillChecks(target, brush, record);
    if (status != GpStatus::Ok)
        return status;
    if (!argumentsValid)
        return GpStatus::InvalidParameter;
    return fillFigures(target, record->colour, make(), rule);
}

// Fills what `append(cr, rule)` adds to the target's path in shape space (a path or a
// region, which may set the rule); false from it is an unusable object.
template <typename Append>
GpStatus fillAppended(
    GpGraphics graphics, GpBrush brush, bool objectValid, cairo_fill_rule_t rule, Append append)
{
    DrawTarget target(graphics);
    const BrushRecord* record = nullptr;
    GpStatus status = fillChecks(target, brush, record);
    if (status != GpStatus::Ok)
        return status;
    if (!objectValid)
        return GpStatus::InvalidParameter;
    cairo_t* cr = target.cr();
    if (!cr)
        return GpStatus::Ok;
    target.useShapeSpace();
    cairo_new_path(cr);
    // `append` gets this function's own copy of the rule by reference, so it has to run before the
    // fill reads the rule. If it fails, nothing is painted.
    if (!append(cr, rule))
        return GpStatus::InvalidParameter;
    return fillCurrentPath(target, record->colour, rule);
}

// One bad rectangle rejects the whole array, so a call never draws just some of them. Zero width
// or height is accepted. The finite test is needed beside the sign tests because NaN < 0 is false.
bool validRects(const RectF* rects, int32_t count)
{
    if (!rects || count < 1)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const RectF& r = rects[i];
        if (!finite({ r.x, r.y, r.width, r.height }) || r.width < 0 || r.height < 0)
            return false;
    }
    return true;
}

// The order matters: the pointer and the count are settled before finitePoints reads the array.
// `minimum` is the fewest points the shape can be made from.
bool validPoints(const PointF* points, int32_t count, int32_t minimum)
{
    return points && count >= minimum && finitePoints(points, count);
}

// One start point plus three per curve: 4, 7 and 10 are accepted, while 5 and 6 leave an
// incomplete curve.
bool validBezierCount(int32_t count) { return count >= 4 && (count - 1) % 3 == 0; }

// Wraps the single curve as a list of one figure. `closed` goes both to the curve calculation and
// to the figure, and the two must agree. Closed callers pass offset 0 and as many segments as
// points.
Figures curveFigures(
    const PointF* points, int32_t count, int32_t offset, int32_t segments, float tension, bool closed)
{
    return { bezierFigure(curveBeziers(points, count, offset, segments, tension, closed), closed) };
}

} // namespace

// ---- Lines

GpStatus gdipDrawLineI(GpGraphics graphics, GpPen pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const PointF points[2] = { { static_cast<float>(x1), static_cast<float>(y1) },
        { static_cast<float>(x2), static_cast<float>(y2) } };
    return gdipDrawLines(graphics, pen, points, 2);
}

// The points form one open figure, so the pen's start and end caps apply at the first and last
// point.
GpStatus gdipDrawLines(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count)
{
    return stroke(graphics, pen, validPoints(points, count, 2),
        [&] { return Figures { polyline(points, count, false) }; });
}

GpStatus gdipDrawLinesI(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count)
{
    // toFloat would read through the null pointer. Forwarding null instead of returning here keeps
    // the order of checks: a busy or dead target still reports its own status before the bad
    // argument does. The other integer versions that take arrays do the same.
    if (!points)
        return gdipDrawLines(graphics, pen, nullptr, count);
    std::vector<PointF> converted = toFloat(points, count);
    return gdipDrawLines(graphics, pen, converted.data(), count);
}

// ---- Arcs

GpStatus gdipDrawArc(GpGraphics graphics, GpPen pen, float x, float y, float width, float height,
    float startAngle, float sweepAngle)
{
    // Only finiteness is required; a negative width or height is not refused here. The figure
    // stays open, even for a whole turn.
    return stroke(graphics, pen, finite({ x, y, width, height, startAngle, sweepAngle }), [&] {
        return Figures { bezierFigure(arcPoints(x, y, width, height, startAngle, sweepAngle), false) };
    });
}

GpStatus gdipDrawArcI(GpGraphics graphics, GpPen pen, int32_t x, int32_t y, int32_t width, int32_t height,
    float startAngle, float sweepAngle)
{
    return gdipDrawArc(graphics, pen, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
        static_cast<float>(height), startAngle, sweepAngle);
}

// ---- Béziers

GpStatus gdipDrawBezier(GpGraphics graphics, GpPen pen, float x1, float y1, float x2, float y2, float x3,
    float y3, float x4, float y4)
{
    const PointF points[4] = { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } };
    return gdipDrawBeziers(graphics, pen, points, 4);
}

GpStatus gdipDrawBezierI(GpGraphics graphics, GpPen pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
    int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    const PointI points[4] = { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } };
    return gdipDrawBeziersI(graphics, pen, points, 4);
}

GpStatus gdipDrawBeziers(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count)
{
    // The vector is built inside the lambda because points + count is only meaningful once the
    // pointer and the count have been checked.
    return stroke(graphics, pen, validPoints(points, count, 4) && validBezierCount(count),
        [&] { return Figures { bezierFigure(std::vector<PointF>(points, points + count), false) }; });
}

GpStatus gdipDrawBeziersI(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count)
{
    if (!points)
        return gdipDrawBeziers(graphics, pen, nullptr, count);
    std::vector<PointF> converted = toFloat(points, count);
    return gdipDrawBeziers(graphics, pen, converted.data(), count);
}

// ---- Rectangles

GpStatus gdipDrawRectangleI(
    GpGraphics graphics, GpPen pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Goes through the array version as an array of one, so a negative width or height is
    // InvalidParameter here too.
    const RectI rect { x, y, width, height };
    return gdipDrawRectanglesI(graphics, pen, &rect, 1);
}

// Each rectangle is a closed figure of its own, and all of them go to the stroke routine in one
// call.
GpStatus gdipDrawRectangles(GpGraphics graphics, GpPen pen, const RectF* rects, int32_t count)
{
    return stroke(graphics, pen, validRects(rects, count), [&] {
        Figures figures;
        for (int32_t i = 0; i < count; ++i)
            figures.push_back(rectangleFigure(rects[i]));
        return figures;
    });
}

GpStatus gdipDrawRectanglesI(GpGraphics graphics, GpPen pen, const RectI* rects, int32_t count)
{
    if (!rects)
        return gdipDrawRectangles(graphics, pen, nullptr, count);
    std::vector<RectF> converted = toFloat(rects, count);
    return gdipDrawRectangles(graphics, pen, converted.data(), count);
}

// ---- Ellipses and pies

GpStatus gdipDrawEllipse(GpGraphics graphics, GpPen pen, float x, float y, float width, float height)
{
    // Unlike the rectangle functions, this checks only that the numbers are finite and lets
    // negative sizes through.
    return stroke(graphics, pen, finite({ x, y, width, height }),
        [&] { return Figures { ellipseFigure(x, y, width, height) }; });
}

GpStatus gdipDrawEllipseI(GpGraphics graphics, GpPen pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return gdipDrawEllipse(graphics, pen, static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(width), static_cast<float>(height));
}

GpStatus gdipDrawPie(GpGraphics graphics, GpPen pen, float x, float y, float width, float height,
    float startAngle, float sweepAngle)
{
    return stroke(graphics, pen, finite({ x, y, width, height, startAngle, sweepAngle }),
        [&] { return Figures { pieFigure(x, y, width, height, startAngle, sweepAngle) }; });
}

GpStatus gdipDrawPieI(GpGraphics graphics, GpPen pen, int32_t x, int32_t y, int32_t width, int32_t height,
    float startAngle, float sweepAngle)
{
    return gdipDrawPie(graphics, pen, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
        static_cast<float>(height), startAngle, sweepAngle);
}

// ---- Polygons

GpStatus gdipDrawPolygon(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count)
{
    // Two points are enough: the outline then runs from the first to the second and back.
    return stroke(graphics, pen, validPoints(points, count, 2),
        [&] { return Figures { polyline(points, count, true) }; });
}

GpStatus gdipDrawPolygonI(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count)
{
    if (!points)
        return gdipDrawPolygon(graphics, pen, nullptr, count);
    std::vector<PointF> converted = toFloat(points, count);
    return gdipDrawPolygon(graphics, pen, converted.data(), count);
}

// ---- Paths

GpStatus gdipDrawPath(GpGraphics graphics, GpPen pen, GpPath path)
{
    // Written out instead of using `stroke`, because the figures come from a Cairo path and need
    // the target's context to build. The checks keep the same order: target, pen, then the path.
    DrawTarget target(graphics);
    const PenRecord* record = nullptr;
    GpStatus status = strokeChecks(target, pen, record);
    if (status != GpStatus::Ok)
        return status;
    const PathData* data = pathData(path);
    if (!data)
        return GpStatus::InvalidParameter;
    cairo_t* cr = target.cr();
    if (!cr)
        return GpStatus::Ok;
    // The path's figures as the stroke routine takes them, in world coordinates.
    cairo_save(cr);
    // With the identity matrix the path's world coordinates go in and come back unscaled. The
    // target's own transform would otherwise take part in the round trip.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    appendPathData(cr, *data);
    Figures figures = figuresOfCurrentPath(cr);
    // Cairo does not keep the current path in the state that cairo_save stores, so cairo_restore
    // would leave this one behind in the context.
    cairo_new_path(cr);
    cairo_restore(cr);
    return strokeFigures(target, *record, std::move(figures));
}

// ---- Curves

GpStatus gdipDrawCurve(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count)
{
    // 0.5 is the tension used wherever the caller gives none, here and for the closed curves.
    return gdipDrawCurve2(graphics, pen, points, count, 0.5f);
}

GpStatus gdipDrawCurveI(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count)
{
    return gdipDrawCurve2I(graphics, pen, points, count, 0.5f);
}

GpStatus gdipDrawCurve2(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count, float tension)
{
    // Offset 0 and count - 1 segments cover the whole array: 5 points make 4 segments.
    return gdipDrawCurve3(graphics, pen, points, count, 0, count - 1, tension);
}

GpStatus gdipDrawCurve2I(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count, float tension)
{
    return gdipDrawCurve3I(graphics, pen, points, count, 0, count - 1, tension);
}

GpStatus gdipDrawCurve3(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count, int32_t offset,
    int32_t segments, float tension)
{
    // The last point used is offset + segments and must lie inside the array. With 5 points and
    // offset 1, 3 segments are accepted (4 < 5) and 4 are not. The sum is taken in 64 bits because
    // two large int32_t values could overflow.
    bool valid = validPoints(points, count, 2) && std::isfinite(tension) && offset >= 0 && segments >= 1
        && static_cast<int64_t>(offset) + segments < count;
    return stroke(
        graphics, pen, valid, [&] { return curveFigures(points, count, offset, segments, tension, false); });
}

GpStatus gdipDrawCurve3I(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count, int32_t offset,
    int32_t segments, float tension)
{
    if (!points)
        return gdipDrawCurve3(graphics, pen, nullptr, count, offset, segments, tension);
    std::vector<PointF> converted = toFloat(points, count);
    return gdipDrawCurve3(graphics, pen, converted.data(), count, offset, segments, tension);
}

GpStatus gdipDrawClosedCurve(GpGraphics graphics, GpPen pen, const PointF* points, int32_t count)
{
    return gdipDrawClosedCurve2(graphics, pen, points, count, 0.5f);
}

GpStatus gdipDrawClosedCurveI(GpGraphics graphics, GpPen pen, const PointI* points, int32_t count)
{
    return gdipDrawClosedCurve2I(graphics, pen, points, count, 0.5f);
}

GpStatus gdipDrawClosedCurve2(
    GpGraphics graphics, GpPen pen, const PointF* points, int32_t count, float tension)
{
    // A closed curve needs three points. It has as many segments as points, the last one leading
    // back to the first, which is why `count` is passed as the segment count.
    bool valid = validPoints(points, count, 3) && std::isfinite(tension);
    return stroke(graphics, pen, valid, [&] { return curveFigures(points, count, 0, count, tension, true); });
}

GpStatus gdipDrawClosedCurve2I(
    GpGraphics graphics, GpPen pen, const PointI* points, int32_t count, float tension)
{
    if (!points)
        return gdipDrawClosedCurve2(graphics, pen, nullptr, count, tension);
    std::vector<PointF> converted = toFloat(points, count);
    return gdipDrawClosedCurve2(graphics, pen, converted.data(), count, tension);
}

// ---- Clearing

GpStatus gdipGraphicsClear(GpGraphics graphics, Argb colour)
{
    // Works like a fill without a brush: only the target is checked, and the colour comes straight
    // from the caller.
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    cairo_t* cr = target.cr();
    if (!cr)
        return GpStatus::Ok;
    // The space is set before the clip extents are read, because Cairo gives them in user space
    // and target.drawn below gets the same numbers.
    target.useEdgeSpace();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    // SOURCE replaces the pixels, alpha included. Under the usual OVER operator, clearing to a
    // fully transparent colour would change nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    setSourceArgb(cr, colour);
    cairo_paint(cr);
    // Puts the previous operator back; left at SOURCE, later translucent drawing would overwrite
    // instead of blend.
    cairo_restore(cr);
    // cairo_paint stays inside the clip, so the clip's extents are the drawn area and need no
    // margin.
    target.drawn(x0, y0, x1, y1);
    return GpStatus::Ok;
}

// ---- Fills

GpStatus gdipFillRectangleI(
    GpGraphics graphics, GpBrush brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const RectI rect { x, y, width, height };
    return gdipFillRectanglesI(graphics, brush, &rect, 1);
}

// All rectangles go into one path and one cairo_fill, so a translucent colour is applied once
// where they overlap. validRects rules out negative sizes, so they all run the same way round;
// winding then fills an overlap (count 2), where even-odd would leave a hole.
GpStatus gdipFillRectangles(GpGraphics graphics, GpBrush brush, const RectF* rects, int32_t count)
{
    return fill(graphics, brush, validRects(rects, count), CAIRO_FILL_RULE_WINDING, [&] {
        Figures figures;
        for (int32_t i = 0; i < count; ++i)
            figures.push_back(rectangleFigure(rects[i]));
        return figures;
    });
}

GpStatus gdipFillRectanglesI(GpGraphics graphics, GpBrush brush, const RectI* rects, int32_t count)
{
    if (!rects)
        return gdipFillRectangles(graphics, brush, nullptr, count);
    std::vector<RectF> converted = toFloat(rects, count);
    return gdipFillRectangles(graphics, brush, converted.data(), count);
}

GpStatus gdipFillPolygon(
    GpGraphics graphics, GpBrush brush, const PointF* points, int32_t count, GpFillMode fillMode)
{
    // The fill mode is validated together with the points, so an unknown mode is InvalidParameter.
    // With Alternate, the middle of a five-pointed star drawn in one stroke stays empty; with
    // Winding it is filled.
    bool valid = validPoints(points, count, 2) && validFillMode(fillMode);
    return fill(graphics, brush, valid, fillRule(fillMode),
        [&] { return Figures { polyline(points, count, true) }; });
}

GpStatus gdipFillPolygonI(
    GpGraphics graphics, GpBrush brush, const PointI* points, int32_t count, GpFillMode fillMode)
{
    if (!points)
        return gdipFillPolygon(graphics, brush, nullptr, count, fillMode);
    std::vector<PointF> converted = toFloat(points, count);
    return gdipFillPolygon(graphics, brush, converted.data(), count, fillMode);
}

GpStatus gdipFillEllipse(GpGraphics graphics, GpBrush brush, float x, float y, float width, float height)
{
    return fill(graphics, brush, finite({ x, y, width, height }), CAIRO_FILL_RULE_WINDING,
        [&] { return Figures { ellipseFigure(x, y, width, height) }; });
}

GpStatus gdipFillEllipseI(
    GpGraphics graphics, GpBrush brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return gdipFillEllipse(graphics, brush, static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(width), static_cast<float>(height));
}

GpStatus gdipFillPie(GpGraphics graphics, GpBrush brush, float x, float y, float width, float height,
    float startAngle, float sweepAngle)
{
    // Uses the same outline as gdipDrawPie, so a sweep of 360 or more fills the whole ellipse.
    return fill(graphics, brush, finite({ x, y, width, height, startAngle, sweepAngle }),
        CAIRO_FILL_RULE_WINDING,
        [&] { return Figures { pieFigure(x, y, width, height, startAngle, sweepAngle) }; });
}

GpStatus gdipFillPieI(GpGraphics graphics, GpBrush brush, int32_t x, int32_t y, int32_t width, int32_t height,
    float startAngle, float sweepAngle)
{
    return gdipFillPie(graphics, brush, static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(width), static_cast<float>(height), startAngle, sweepAngle);
}

GpStatus gdipFillPath(GpGraphics graphics, GpBrush brush, GpPath path)
{
    // Even-odd is only the starting value: appendPath receives the rule by reference and can
    // change it before the fill.
    return fillAppended(graphics, brush, pathData(path) != nullptr, CAIRO_FILL_RULE_EVEN_ODD,
        [&](cairo_t* cr, cairo_fill_rule_t& rule) { return appendPath(cr, path, rule); });
}

GpStatus gdipFillClosedCurve(GpGraphics graphics, GpBrush brush, const PointF* points, int32_t count)
{
    // Defaults to Alternate, so parts that a self-crossing curve goes round twice stay empty;
    // gdipFillClosedCurve2 lets the caller choose.
    return gdipFillClosedCurve2(graphics, brush, points, count, 0.5f, GpFillMode::Alternate);
}

GpStatus gdipFillClosedCurve2(GpGraphics graphics, GpBrush brush, const PointF* points, int32_t count,
    float tension, GpFillMode fillMode)
{
    // The same three-point minimum and segment count as gdipDrawClosedCurve2, so both build the
    // same outline from the same points and tension.
    bool valid = validPoints(points, count, 3) && std::isfinite(tension) && validFillMode(fillMode);
    return fill(graphics, brush, valid, fillRule(fillMode),
        [&] { return curveFigures(points, count, 0, count, tension, true); });
}

GpStatus gdipFillClosedCurveI(GpGraphics graphics, GpBrush brush, const PointI* points, int32_t count)
{
    return gdipFillClosedCurve2I(graphics, brush, points, count, 0.5f, GpFillMode::Alternate);
}

GpStatus gdipFillClosedCurve2I(GpGraphics graphics, GpBrush brush, const PointI* points, int32_t count,
    float tension, GpFillMode fillMode)
{
    if (!points)
        return gdipFillClosedCurve2(graphics, brush, nullptr, count, tension, fillMode);
    std::vector<PointF> converted = toFloat(points, count);
    return gdipFillClosedCurve2(graphics, brush, converted.data(), count, tension, fillMode);
}

// The region is appended as a Cairo path and filled like one. The lambda ignores the rule it is
// offered, so the fill is always by winding.
GpStatus gdipFillRegion(GpGraphics graphics, GpBrush brush, GpRegion region)
{
    // Region coordinates are world coordinates like the shapes': pixel i holds the
    // point i.
    return fillAppended(graphics, brush, regionTreeOf(region) != nullptr, CAIRO_FILL_RULE_WINDING,
        [&](cairo_t* cr, cairo_fill_rule_t&) { return appendRegion(cr, region); });
}

} // namespace plat
