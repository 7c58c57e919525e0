// Paths of the flat drawing API: figures of points with GDI+'s point types, the
// curve and arc shapes, and putting a path on a Cairo context; see draw_geometry.h.
#include "platform/core/process_state.h"
#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/geometry/draw_geometry_internal.h"
#include "platform/draw/graphics/draw_graphics.h"
#include "platform/draw/graphics/draw_handle_table.h"
#include "platform/draw/shapes/draw_objects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

using namespace draw;

namespace {

// Builds, edits and queries vector paths, each kept behind a handle as two parallel arrays: points
// and type bytes. The add calls check their arguments, turn arcs and splines into Bézier runs with
// arcBeziers and curveBeziers, and append the result, while newFigure carries over between calls
// whether the next point joins the open figure or starts another. Integer entry points widen to
// float and take the same route. Drawing and hit tests replay the arrays on Cairo through
// appendPathData; the bounds query flattens curves itself. Both arrays must keep the same length,
// since readers index them with one counter.
struct PathRecord {
    PathData data;
    bool newFigure = true; // the next point starts a figure
};

// The function-local static is built on the first call, so no path function depends on the order
// in which globals are initialised.
HandleTable<GpPath, PathRecord>& pathTable()
{
    static ProcessState<HandleTable<GpPath, PathRecord>> table;
    return table.get();
}

bool finiteAll(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// A zero or negative count passes, because the loop never runs; callers have to check the count
// themselves.
bool finitePoints(const PointF* points, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (!finiteAll({ points[i].x, points[i].y }))
            return false;
    return true;
}

bool validFillMode(GpFillMode mode) { return mode == GpFillMode::Alternate || mode == GpFillMode::Winding; }

// Null or a count below one gives an empty vector. Floats hold whole numbers exactly only up to
// 2^24, so a coordinate of 16777217 becomes 16777216 here.
std::vector<PointF> toFloat(const PointI* points, int32_t count)
{
    std::vector<PointF> out;
    if (points && count > 0)
        for (int32_t i = 0; i < count; ++i)
            out.push_back({ static_cast<float>(points[i].x), static_cast<float>(points[i].y) });
    return out;
}

// The float form's arguments for an integer form: null stays null so it is refused.
const PointF* floatPoints(const std::vector<PointF>& points, const PointI* given)
{
    return given ? points.data() : nullptr;
}

// Adds points to the open figure: the first one starts a figure or joins the last
// point with a line, the rest get `type`.
void addPoints(PathRecord& record, const PointF* points, size_t count, uint8_t type)
{
    // Example: adding three line points to an empty record gives Start, Line, Line; adding two
    // more afterwards gives Line, Line, since the figure is still open. For curves the first point
    // is the on-curve start, so a run of four gives Start (or Line) followed by three Bezier
    // points.
    for (size_t i = 0; i < count; ++i) {
        uint8_t t = type;
        if (i == 0)
            t = record.newFigure || record.data.points.empty() ? PathPointTypeStart : PathPointTypeLine;
        record.data.points.push_back(points[i]);
        record.data.types.push_back(t);
    }
    // An empty run must not clear the flag, or the next real point would be joined to the figure
    // before it.
    if (count > 0)
        record.newFigure = false;
}

// Marks the last stored point, so the closing edge is implied by a flag and no extra point is
// added. On an empty path just newFigure is set, and a second call in a row changes nothing.
void closeFigure(PathRecord& record)
{
    if (!record.data.types.empty())
        record.data.types.back() |= PathPointTypeCloseSubpath;
    record.newFigure = true;
}

// A closed figure of its own.
void addClosed(PathRecord& record, const std::vector<PointF>& points, uint8_t type)
{
    // Returning before newFigure is set leaves an open figure open when there is nothing to add.
    if (points.empty())
        return;
    // Forces a Start point even when a figure is open. That earlier figure stays as it is, without
    // a close flag, and can no longer be extended.
    record.newFigure = true;
    addPoints(record, points.data(), points.size(), type);
    closeFigure(record);
}

// A single point is enough: in an open figure it adds one joining line, and in a new one it is a
// lone Start. The checks come before the first append, so a refused call leaves the path
// unchanged.
GpStatus addLines(GpPath path, const PointF* points, int32_t count)
{
    PathRecord* record = pathTable().find(path);
    if (!record || !points || count < 1 || !finitePoints(points, count))
        return GpStatus::InvalidParameter;
    addPoints(*record, points, static_cast<size_t>(count), PathPointTypeLine);
    return GpStatus::Ok;
}

GpStatus addBeziers(GpPath path, const PointF* points, int32_t count)
{
    PathRecord* record = pathTable().find(path);
    // Each curve takes three points after the shared one, so valid counts are 4, 7, 10 and so on:
    // for 7, (7 - 1) % 3 is 0 and two curves are added; 6 is refused.
    if (!record || !points || count < 4 || (count - 1) % 3 != 0 || !finitePoints(points, count))
        return GpStatus::InvalidParameter;
    addPoints(*record, points, static_cast<size_t>(count), PathPointTypeBezier);
    return GpStatus::Ok;
}

// Shared by the open and closed spline calls. For a closed curve, offset and segments are ignored
// and the result is a figure of its own; for an open one they pick which spans are added, and the
// result joins the open figure.
GpStatus addCurve(GpPath path, const PointF* points, int32_t count, int32_t offset, int32_t segments,
    float tension, bool closed)
{
    PathRecord* record = pathTable().find(path);
    // The count is not checked until further down, so it is raised to zero here to keep the point
    // scan from depending on a negative value.
    if (!record || !points || !std::isfinite(tension) || !finitePoints(points, std::max(count, 0)))
        return GpStatus::InvalidParameter;
    if (closed) {
        if (count < 3)
            return GpStatus::InvalidParameter;
        // curveBeziers gives 3 * count + 1 points, the last equal to the first, so the outline
        // already meets itself before the close flag is set.
        addClosed(*record, curveBeziers(points, count, 0, count, tension, true), PathPointTypeBezier);
        return GpStatus::Ok;
    }
    // There are count - 1 spans between count points. With 5 points, offset 1 and 3 segments end
    // at point 4 and are accepted; 4 segments would need point 5 and are refused.
    if (count < 2 || offset < 0 || segments < 1 || offset + segments > count - 1)
        return GpStatus::InvalidParameter;
    // The whole point array is passed along with the offset, so points outside the chosen spans
    // still shape the tangents at its ends.
    std::vector<PointF> beziers = curveBeziers(points, count, offset, segments, tension, false);
    addPoints(*record, beziers.data(), beziers.size(), PathPointTypeBezier);
    return GpStatus::Ok;
}

// In an open figure the arc's first point is reached by a line from the last point; otherwise it
// starts a figure. A zero sweep gives one point and no curve. Zero and negative sizes are refused.
GpStatus addArc(GpPath path, float x, float y, float width, float height, float start, float sweep)
{
    PathRecord* record = pathTable().find(path);
    if (!record || !finiteAll({ x, y, width, height, start, sweep }) || width <= 0 || height <= 0)
        return GpStatus::InvalidParameter;
    std::vector<PointF> beziers = arcBeziers(x, y, width, height, start, sweep);
    addPoints(*record, beziers.data(), beziers.size(), PathPointTypeBezier);
    return GpStatus::Ok;
}

GpStatus addPie(GpPath path, float x, float y, float width, float height, float start, float sweep)
{
    PathRecord* record = pathTable().find(path);
    if (!record || !finiteAll({ x, y, width, height, start, sweep }) || width <= 0 || height <= 0)
        return GpStatus::InvalidParameter;
    std::vector<PointF> arc = arcBeziers(x, y, width, height, start, sweep);
    // Set before the centre is added, so the pie never joins the figure that was open.
    record->newFigure = true;
    PointF centre { x + width / 2, y + height / 2 };
    // The centre goes in as the Start point; the type passed matters only for later points in a
    // run, of which there are none.
    addPoints(*record, &centre, 1, PathPointTypeLine);
    // Joins the centre to the arc's start with a line, then the curves.
    record->data.points.push_back(arc[0]);
    // Written by hand and not through addPoints, because this figure mixes types: Start, Line,
    // then Bezier in threes. A 90 degree pie has 5 points: the centre, the arc's start and one
    // curve.
    record->data.types.push_back(PathPointTypeLine);
    for (size_t i = 1; i < arc.size(); ++i) {
        record->data.points.push_back(arc[i]);
        record->data.types.push_back(PathPointTypeBezier);
    }
    // The close flag supplies the straight edge from the arc's end back to the centre.
    closeFigure(*record);
    return GpStatus::Ok;
}

GpStatus addRectangles(GpPath path, const RectF* rects, int32_t count)
{
    PathRecord* record = pathTable().find(path);
    if (!record || !rects || count < 1)
        return GpStatus::InvalidParameter;
    // The whole array is checked before the first rectangle is added, so a bad entry late in the
    // list leaves the path untouched.
    for (int32_t i = 0; i < count; ++i)
        if (!finiteAll({ rects[i].x, rects[i].y, rects[i].width, rects[i].height }))
            return GpStatus::InvalidParameter;
    for (int32_t i = 0; i < count; ++i) {
        const RectF& r = rects[i];
        // A rectangle with no width or no height is skipped without an error, so the call can
        // succeed and add nothing.
        if (r.width == 0 || r.height == 0)
            continue;
        // Corners run from (x, y) along the width first, then the height. A negative size is kept
        // as given, which mirrors the corners and reverses the direction, and that matters under
        // the winding fill rule.
        addClosed(*record,
            { { r.x, r.y }, { r.x + r.width, r.y }, { r.x + r.width, r.y + r.height },
                { r.x, r.y + r.height } },
            PathPointTypeLine);
    }
    return GpStatus::Ok;
}

// Evaluates a cubic Bézier from its Bernstein weights, which sum to 1. At t = 0.5 they are 1/8,
// 3/8, 3/8 and 1/8. p must point at four points: start, two controls, end.
PointF bezierPoint(const PointF* p, double t)
{
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return { static_cast<float>(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x),
        static_cast<float>(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y) };
}

} // namespace

namespace draw {

// Returns the start point followed by three points per curve, with at most 90 degrees to a curve.
// Angles are in degrees and grow from the x axis towards the y axis. A caller can rely on at least
// one point coming back.
std::vector<PointF> arcBeziers(
    float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    double a = width / 2.0, b = height / 2.0;
    double cx = x + a, cy = y + b;
    // More than a turn is cut to one turn, so a sweep of 720 gives the same outline as 360.
    double sweep = std::clamp(static_cast<double>(sweepAngle), -360.0, 360.0);
    // fmod keeps the sign: 450 becomes 90 and -450 becomes -90.
    double start = std::fmod(static_cast<double>(startAngle), 360.0);
    auto toRadians = [](double degrees) { return degrees * std::numbers::pi / 180.0; };
    // The parameter of the ellipse point on the ray at angle theta from the centre.
    auto parameter = [&](double theta) {
        // Angles are measured on the drawn ellipse, not on a circle stretched into it. With width
        // 200 and height 100, a 45 degree ray gives atan2(2, 1), a parameter of about 63.4
        // degrees, and the point (44.7, 44.7) from the centre does lie on that ray.
        double delta = std::atan2(a * std::sin(theta), b * std::cos(theta)) - theta;
        // atan2 answers within half a turn of zero, so for theta = 270 degrees it gives -90.
        // Reducing the difference from -360 to 0 keeps the parameter next to theta, at 270.
        delta = std::remainder(delta, 2 * std::numbers::pi);
        return theta + delta;
    };
    auto point = [&](double t) {
        return PointF { static_cast<float>(cx + a * std::cos(t)), static_cast<float>(cy + b * std::sin(t)) };
    };
    std::vector<PointF> out;
    double t0 = parameter(toRadians(start));
    const double tStart = t0;
    out.push_back(point(t0));
    // A sweep of 90 gives 1 curve, 100 gives 2 and 360 gives 4. The small slack stops rounding
    // just above a multiple of 90 from adding a sliver, and a zero sweep gives no curves.
    int segments = static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9));
    for (int i = 1; i <= segments; ++i) {
        double theta = toRadians(start + sweep * i / segments);
        double t1 = parameter(theta);
        // A full turn ends exactly one turn from where it began, so the last point lands on the
        // first without depending on the angle conversion.
        if (i == segments && std::fabs(sweep) >= 360.0)
            t1 = tStart + (sweep > 0 ? 2 : -2) * std::numbers::pi;
        // Keep the parameter moving the sweep's way.
        while (sweep > 0 && t1 < t0)
            t1 += 2 * std::numbers::pi;
        while (sweep < 0 && t1 > t0)
            t1 -= 2 * std::numbers::pi;
        // The usual handle length for a cubic that follows an arc: for a quarter turn it is 4/3 *
        // tan(22.5 degrees), about 0.5523. It is negative for a negative sweep, which turns both
        // handles round.
        double k = 4.0 / 3.0 * std::tan((t1 - t0) / 4.0);
        PointF p0 = point(t0), p1 = point(t1);
        // The handles lie along the ellipse's tangent (-a sin t, b cos t), forwards from the start
        // point and backwards from the end point.
        out.push_back({ static_cast<float>(p0.x - k * a * std::sin(t0)),
            static_cast<float>(p0.y + k * b * std::cos(t0)) });
        out.push_back({ static_cast<float>(p1.x + k * a * std::sin(t1)),
            static_cast<float>(p1.y - k * b * std::cos(t1)) });
        out.push_back(p1);
        t0 = t1;
    }
    return out;
}

// Turns a cardinal spline into Béziers that pass through the points: one start point, then two
// controls and an end point for each span. Open spans must lie inside the array, which addCurve
// checks; this function does not.
std::vector<PointF> curveBeziers(
    const PointF* points, int32_t count, int32_t offset, int32_t segments, float tension, bool closed)
{
    std::vector<PointF> out;
    if (!points || count < 1)
        return out;
    auto at = [&](int32_t i) {
        // The double modulo handles the index before the first point: with 4 points, -1 becomes 3.
        if (closed)
            return points[((i % count) + count) % count];
        // At an open end the missing neighbour is the end point itself, which shortens the tangent
        // there.
        return points[std::clamp(i, 0, count - 1)];
    };
    // A third of the tension, because a Bézier handle is a third of the tangent. At tension 0.5
    // the factor is 1/6; at 0 the handles sit on the points and the spans are straight.
    double k = tension / 3.0;
    int32_t first = closed ? 0 : offset;
    int32_t n = closed ? count : segments;
    out.push_back(at(first));
    for (int32_t i = first; i < first + n; ++i) {
        PointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // With p0 (0, 0), p1 (60, 0), p2 (60, 60) and tension 0.5, the first handle is (60 + 60/6,
        // 0 + 60/6) = (70, 10): it leaves p1 parallel to the line from p0 to p2.
        out.push_back(
            { static_cast<float>(p1.x + k * (p2.x - p0.x)), static_cast<float>(p1.y + k * (p2.y - p0.y)) });
        out.push_back(
            { static_cast<float>(p2.x - k * (p3.x - p1.x)), static_cast<float>(p2.y - k * (p3.y - p1.y)) });
        out.push_back(p2);
    }
    return out;
}

// Gives a pointer into the path's own record, not a copy, so later edits to the path show through
// it. Null means the handle is unknown.
const PathData* pathData(GpPath path)
{
    const PathRecord* record = pathTable().find(path);
    return record ? &record->data : nullptr;
}

// Adds to whatever path the context already holds, under its current matrix; it neither starts a
// new path nor sets the fill rule.
void appendPathData(cairo_t* cr, const PathData& path)
{
    const std::vector<PointF>& p = path.points;
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        uint8_t type = path.types[i];
        uint8_t kind = type & PathPointTypePathTypeMask;
        // The kind is masked out of the byte first, since the close flag shares it.
        if (kind == PathPointTypeStart) {
            cairo_move_to(cr, p[i].x, p[i].y);
        } else if (kind == PathPointTypeBezier && i + 2 < n) {
            // Consumes three entries at once: this one and the next two. A Bezier entry with fewer
            // than two points after it falls to the branch below and is drawn as a line, so the
            // arrays are not read past their end.
            cairo_curve_to(cr, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y);
            i += 2;
            // The close flag of a curve sits on its end point, so the type is read again after the
            // index has moved.
            type = path.types[i];
        } else {
            // A line needs somewhere to start from; without a current point the entry becomes a
            // move.
            if (!cairo_has_current_point(cr))
                cairo_move_to(cr, p[i].x, p[i].y);
            else
                cairo_line_to(cr, p[i].x, p[i].y);
        }
        if (type & PathPointTypeCloseSubpath)
            cairo_close_path(cr);
    }
}

// On an unknown handle both the context and rule are left as they were, so a caller should give
// rule a value first.
bool appendPath(cairo_t* cr, GpPath path, cairo_fill_rule_t& rule)
{
    const PathData* data = pathData(path);
    if (!data)
        return false;
    appendPathData(cr, *data);
    rule = data->fillMode == GpFillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
    return true;
}

} // namespace draw

GpStatus gdipCreatePath(GpFillMode fillMode, GpPath& out)
{
    if (!validFillMode(fillMode))
        return GpStatus::InvalidParameter;
    PathRecord record;
    record.data.fillMode = fillMode;
    out = pathTable().add(std::move(record));
    return GpStatus::Ok;
}

GpStatus gdipCreatePath2(
    const PointF* points, const uint8_t* types, int32_t count, GpFillMode fillMode, GpPath& out)
{
    if (!points || !types || count < 1 || !validFillMode(fillMode) || !finitePoints(points, count))
        return GpStatus::InvalidParameter;
    PathRecord record;
    record.data.fillMode = fillMode;
    // The points and types are copied, so the caller's arrays need not outlive the call.
    record.data.points.assign(points, points + count);
    record.data.types.assign(types, types + count);
    // The first entry is forced to Start with its flag bits kept, whatever the caller gave, so
    // that a path never begins in the middle of a figure.
    record.data.types[0] = (record.data.types[0] & ~PathPointTypePathTypeMask) | PathPointTypeStart;
    for (uint8_t& t : record.data.types) {
        uint8_t kind = t & PathPointTypePathTypeMask;
        // Kinds other than the three that are handled become lines, which leaves the drawing and
        // bounds code with no fourth case.
        if (kind != PathPointTypeStart && kind != PathPointTypeLine && kind != PathPointTypeBezier)
            t = (t & ~PathPointTypePathTypeMask) | PathPointTypeLine;
    }
    // If the last point closes its figure, the next add must start another; if not, it continues
    // the figure given here.
    record.newFigure = (record.data.types.back() & PathPointTypeCloseSubpath) != 0;
    out = pathTable().add(std::move(record));
    return GpStatus::Ok;
}

GpStatus gdipCreatePath2I(
    const PointI* points, const uint8_t* types, int32_t count, GpFillMode fillMode, GpPath& out)
{
    std::vector<PointF> p = toFloat(points, count);
    return gdipCreatePath2(floatPoints(p, points), types, count, fillMode, out);
}

// The copy has its own points, types, fill mode and newFigure, so an open figure can be continued
// separately in each path.
GpStatus gdipClonePath(GpPath path, GpPath& out)
{
    const PathRecord* record = pathTable().find(path);
    if (!record)
        return GpStatus::InvalidParameter;
    PathRecord copy = *record;
    out = pathTable().add(std::move(copy));
    return GpStatus::Ok;
}

GpStatus gdipDeletePath(GpPath path)
{
    return pathTable().remove(path) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

// Keeps the handle alive but puts the whole record back to its defaults, the fill mode included,
// not just the points.
GpStatus gdipResetPath(GpPath path)
{
    PathRecord* record = pathTable().find(path);
    if (!record)
        return GpStatus::InvalidParameter;
    *record = PathRecord {};
    return GpStatus::Ok;
}

GpStatus gdipGetPointCount(GpPath path, int32_t& count)
{
    const PathRecord* record = pathTable().find(path);
    if (!record)
        return GpStatus::InvalidParameter;
    count = static_cast<int32_t>(record->data.points.size());
    return GpStatus::Ok;
}

GpStatus gdipGetPathPoints(GpPath path, PointF* points, int32_t count)
{
    const PathRecord* record = pathTable().find(path);
    // The count must equal the stored number exactly; a larger buffer is refused too. Callers get
    // the number from gdipGetPointCount first.
    if (!record || !points || count < 0 || static_cast<size_t>(count) != record->data.points.size())
        return GpStatus::InvalidParameter;
    std::copy(record->data.points.begin(), record->data.points.end(), points);
    return GpStatus::Ok;
}

GpStatus gdipGetPathPointsI(GpPath path, PointI* points, int32_t count)
{
    const PathRecord* record = pathTable().find(path);
    if (!record || !points || count < 0 || static_cast<size_t>(count) != record->data.points.size())
        return GpStatus::InvalidParameter;
    for (int32_t i = 0; i < count; ++i) {
        const PointF& p = record->data.points[static_cast<size_t>(i)];
        // Clamping to 2.0e9 keeps the value inside the int32_t range before the cast. lround
        // rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        points[i] = { static_cast<int32_t>(std::lround(std::clamp<double>(p.x, -2.0e9, 2.0e9))),
            static_cast<int32_t>(std::lround(std::clamp<double>(p.y, -2.0e9, 2.0e9))) };
    }
    return GpStatus::Ok;
}

GpStatus gdipGetPathTypes(GpPath path, uint8_t* types, int32_t count)
{
    const PathRecord* record = pathTable().find(path);
    if (!record || !types || count < 0 || static_cast<size_t>(count) != record->data.types.size())
        return GpStatus::InvalidParameter;
    std::copy(record->data.types.begin(), record->data.types.end(), types);
    return GpStatus::Ok;
}

GpStatus gdipGetPathFillMode(GpPath path, GpFillMode& fillMode)
{
    const PathRecord* record = pathTable().find(path);
    if (!record)
        return GpStatus::InvalidParameter;
    fillMode = record->data.fillMode;
    return GpStatus::Ok;
}

GpStatus gdipSetPathFillMode(GpPath path, GpFillMode fillMode)
{
    PathRecord* record = pathTable().find(path);
    if (!record || !validFillMode(fillMode))
        return GpStatus::InvalidParameter;
    record->data.fillMode = fillMode;
    return GpStatus::Ok;
}

GpStatus gdipGetPathLastPoint(GpPath path, PointF& point)
{
    const PathRecord* record = pathTable().find(path);
    if (!record || record->data.points.empty())
        return GpStatus::InvalidParameter;
    point = record->data.points.back();
    return GpStatus::Ok;
}

// Leaves the current figure open and only makes the next point a Start; calling it repeatedly adds
// no empty figures.
GpStatus gdipStartPathFigure(GpPath path)
{
    PathRecord* record = pathTable().find(path);
    if (!record)
        return GpStatus::InvalidParameter;
    record->newFigure = true;
    return GpStatus::Ok;
}

GpStatus gdipClosePathFigure(GpPath path)
{
    PathRecord* record = pathTable().find(path);
    if (!record)
        return GpStatus::InvalidParameter;
    closeFigure(*record);
    return GpStatus::Ok;
}

GpStatus gdipClosePathFigures(GpPath path)
{
    PathRecord* record = pathTable().find(path);
    if (!record)
        return GpStatus::InvalidParameter;
    std::vector<uint8_t>& types = record->data.types;
    for (size_t i = 0; i < types.size(); ++i) {
        // A figure ends at the last point of the path or just before a Start. For Start, Line,
        // Line, Start, Line the flags go on entries 2 and 4. Figures that are already closed stay
        // the same.
        bool last = i + 1 == types.size() || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (last)
            types[i] |= PathPointTypeCloseSubpath;
    }
    record->newFigure = true;
    return GpStatus::Ok;
}

GpStatus gdipAddPathLine(GpPath path, float x1, float y1, float x2, float y2)
{
    PointF points[2] = { { x1, y1 }, { x2, y2 } };
    return addLines(path, points, 2);
}

GpStatus gdipAddPathLineI(GpPath path, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return gdipAddPathLine(
        path, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

GpStatus gdipAddPathLine2(GpPath path, const PointF* points, int32_t count)
{
    return addLines(path, points, count);
}

// The count is passed on unchanged beside the converted points, so a bad one is still refused by
// addLines.
GpStatus gdipAddPathLine2I(GpPath path, const PointI* points, int32_t count)
{
    std::vector<PointF> p = toFloat(points, count);
    return addLines(path, floatPoints(p, points), count);
}

GpStatus gdipAddPathArc(
    GpPath path, float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return addArc(path, x, y, width, height, startAngle, sweepAngle);
}

GpStatus gdipAddPathArcI(
    GpPath path, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle)
{
    return addArc(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
        static_cast<float>(height), startAngle, sweepAngle);
}

GpStatus gdipAddPathBezier(
    GpPath path, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    PointF points[4] = { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } };
    return addBeziers(path, points, 4);
}

GpStatus gdipAddPathBezierI(GpPath path, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
    int32_t y3, int32_t x4, int32_t y4)
{
    PointI points[4] = { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } };
    return gdipAddPathBeziersI(path, points, 4);
}

GpStatus gdipAddPathBeziers(GpPath path, const PointF* points, int32_t count)
{
    return addBeziers(path, points, count);
}

GpStatus gdipAddPathBeziersI(GpPath path, const PointI* points, int32_t count)
{
    std::vector<PointF> p = toFloat(points, count);
    return addBeziers(path, floatPoints(p, points), count);
}

GpStatus gdipAddPathCurve(GpPath path, const PointF* points, int32_t count)
{
    // With no offset given, all count - 1 spans are used, at the default tension of 0.5. A count
    // of 1 gives zero segments and is refused.
    return addCurve(path, points, count, 0, count - 1, 0.5f, false);
}

GpStatus gdipAddPathCurveI(GpPath path, const PointI* points, int32_t count)
{
    std::vector<PointF> p = toFloat(points, count);
    return addCurve(path, floatPoints(p, points), count, 0, count - 1, 0.5f, false);
}

GpStatus gdipAddPathCurve2(GpPath path, const PointF* points, int32_t count, float tension)
{
    return addCurve(path, points, count, 0, count - 1, tension, false);
}

GpStatus gdipAddPathCurve2I(GpPath path, const PointI* points, int32_t count, float tension)
{
    std::vector<PointF> p = toFloat(points, count);
    return addCurve(path, floatPoints(p, points), count, 0, count - 1, tension, false);
}

GpStatus gdipAddPathCurve3(
    GpPath path, const PointF* points, int32_t count, int32_t offset, int32_t segments, float tension)
{
    return addCurve(path, points, count, offset, segments, tension, false);
}

GpStatus gdipAddPathCurve3I(
    GpPath path, const PointI* points, int32_t count, int32_t offset, int32_t segments, float tension)
{
    std::vector<PointF> p = toFloat(points, count);
    return addCurve(path, floatPoints(p, points), count, offset, segments, tension, false);
}

GpStatus gdipAddPathClosedCurve(GpPath path, const PointF* points, int32_t count)
{
    return addCurve(path, points, count, 0, 0, 0.5f, true);
}

GpStatus gdipAddPathClosedCurveI(GpPath path, const PointI* points, int32_t count)
{
    std::vector<PointF> p = toFloat(points, count);
    return addCurve(path, floatPoints(p, points), count, 0, 0, 0.5f, true);
}

GpStatus gdipAddPathClosedCurve2(GpPath path, const PointF* points, int32_t count, float tension)
{
    return addCurve(path, points, count, 0, 0, tension, true);
}

GpStatus gdipAddPathClosedCurve2I(GpPath path, const PointI* points, int32_t count, float tension)
{
    std::vector<PointF> p = toFloat(points, count);
    return addCurve(path, floatPoints(p, points), count, 0, 0, tension, true);
}

GpStatus gdipAddPathRectangle(GpPath path, float x, float y, float width, float height)
{
    RectF rect { x, y, width, height };
    return addRectangles(path, &rect, 1);
}

GpStatus gdipAddPathRectangleI(GpPath path, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return gdipAddPathRectangle(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
        static_cast<float>(height));
}

GpStatus gdipAddPathRectangles(GpPath path, const RectF* rects, int32_t count)
{
    return addRectangles(path, rects, count);
}

GpStatus gdipAddPathRectanglesI(GpPath path, const RectI* rects, int32_t count)
{
    // Stops before the conversion loop reads a null array, and lets addRectangles give its usual
    // refusal.
    if (!rects || count < 1)
        return addRectangles(path, nullptr, 0);
    std::vector<RectF> r;
    for (int32_t i = 0; i < count; ++i)
        r.push_back({ static_cast<float>(rects[i].x), static_cast<float>(rects[i].y),
            static_cast<float>(rects[i].width), static_cast<float>(rects[i].height) });
    return addRectangles(path, r.data(), count);
}

GpStatus gdipAddPathEllipse(GpPath path, float x, float y, float width, float height)
{
    PathRecord* record = pathTable().find(path);
    if (!record || !finiteAll({ x, y, width, height }))
        return GpStatus::InvalidParameter;
    // A full turn from angle 0 gives 13 points: the rightmost point and four curves. It is added
    // as a closed figure that leaves an open one alone.
    addClosed(*record, arcBeziers(x, y, width, height, 0, 360), PathPointTypeBezier);
    return GpStatus::Ok;
}

GpStatus gdipAddPathEllipseI(GpPath path, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return gdipAddPathEllipse(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
        static_cast<float>(height));
}

GpStatus gdipAddPathPie(
    GpPath path, float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return addPie(path, x, y, width, height, startAngle, sweepAngle);
}

GpStatus gdipAddPathPieI(
    GpPath path, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle)
{
    return addPie(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
        static_cast<float>(height), startAngle, sweepAngle);
}

GpStatus gdipAddPathPolygon(GpPath path, const PointF* points, int32_t count)
{
    PathRecord* record = pathTable().find(path);
    // Fewer than three points are refused here, though addLines accepts a single one.
    if (!record || !points || count < 3 || !finitePoints(points, count))
        return GpStatus::InvalidParameter;
    addClosed(*record, std::vector<PointF>(points, points + count), PathPointTypeLine);
    return GpStatus::Ok;
}

GpStatus gdipAddPathPolygonI(GpPath path, const PointI* points, int32_t count)
{
    std::vector<PointF> p = toFloat(points, count);
    return gdipAddPathPolygon(path, floatPoints(p, points), count);
}

GpStatus gdipAddPathPath(GpPath path, GpPath other, bool connect)
{
    PathRecord* record = pathTable().find(path);
    const PathRecord* source = pathTable().find(other);
    if (!record || !source)
        return GpStatus::InvalidParameter;
    PathData copy = source->data; // the other path may be this one
    bool newFigure = source->newFigure;
    if (copy.points.empty())
        return GpStatus::Ok;
    // Joining needs an open figure to join to. Then the Start of the added path becomes a Line,
    // which draws an edge from the last point to it; otherwise the figures stay separate.
    if (connect && !record->newFigure && !record->data.points.empty())
        copy.types[0] = (copy.types[0] & ~PathPointTypePathTypeMask) | PathPointTypeLine;
    record->data.points.insert(record->data.points.end(), copy.points.begin(), copy.points.end());
    record->data.types.insert(record->data.types.end(), copy.types.begin(), copy.types.end());
    // The end of the path is now the end of the added one, so its open or closed state carries
    // over.
    record->newFigure = newFigure;
    return GpStatus::Ok;
}

// Box of the path after the matrix is applied, widened by the pen. An empty path succeeds with a
// zero rectangle.
GpStatus gdipGetPathWorldBounds(GpPath path, RectF& bounds, GpMatrix matrix, GpPen pen)
{
    const PathRecord* record = pathTable().find(path);
    cairo_matrix_t m;
    if (!record || !matrixOf(matrix, m, true))
        return GpStatus::InvalidParameter;
    float penWidth = 0;
    // The default handle means no pen, and the width stays 0.
    if (pen != GpPen {} && gdipGetPenWidth(pen, penWidth) != GpStatus::Ok)
        return GpStatus::InvalidParameter;
    if (record->data.points.empty()) {
        bounds = {};
        return GpStatus::Ok;
    }
    // The Bézier control points bound their curves; flatten them for a tight box.
    std::vector<PointF> points;
    const std::vector<PointF>& p = record->data.points;
    for (size_t i = 0; i < p.size(); ++i) {
        uint8_t kind = record->data.types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeBezier && i >= 1 && i + 2 < p.size()) {
            // Samples sixteenths of the curve. Step 0 is left out because the curve's start was
            // added by the entry before it, and step 16 is the end point. The box is therefore
            // close to the curve, not exact between samples.
            for (int step = 1; step <= 16; ++step)
                points.push_back(bezierPoint(&p[i - 1], step / 16.0));
            i += 2;
        } else {
            points.push_back(p[i]);
        }
    }
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const PointF& point : points) {
        double x = point.x, y = point.y;
        cairo_matrix_transform_point(&m, &x, &y);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Half the pen width goes on each side after the transform, so the matrix does not scale it: a
    // 10 wide path with a pen of 4 gives 14.
    double half = penWidth / 2.0;
    bounds = { static_cast<float>(x0 - half), static_cast<float>(y0 - half),
        static_cast<float>(x1 - x0 + 2 * half), static_cast<float>(y1 - y0 + 2 * half) };
    return GpStatus::Ok;
}

GpStatus gdipGetPathWorldBoundsI(GpPath path, RectI& bounds, GpMatrix matrix, GpPen pen)
{
    RectF f;
    GpStatus status = gdipGetPathWorldBounds(path, f, matrix, pen);
    if (status != GpStatus::Ok)
        return status;
    // Rounds outwards so that the integer box covers the float one: x 1.5 with width 2 spans 1.5
    // to 3.5, which becomes x 1 and width 3.
    double x0 = std::floor(f.x), y0 = std::floor(f.y);
    double x1 = std::ceil(static_cast<double>(f.x) + f.width),
           y1 = std::ceil(static_cast<double>(f.y) + f.height);
    auto clampInt = [](double v) { return static_cast<int32_t>(std::clamp(v, -2.0e9, 2.0e9)); };
    bounds = { clampInt(x0), clampInt(y0), clampInt(x1 - x0), clampInt(y1 - y0) };
    return GpStatus::Ok;
}

GpStatus gdipTransformPath(GpPath path, GpMatrix matrix)
{
    PathRecord* record = pathTable().find(path);
    cairo_matrix_t m;
    if (!record || !matrixOf(matrix, m, true))
        return GpStatus::InvalidParameter;
    // Changes the stored points for good. Types and newFigure stay valid, because an affine map
    // turns lines into lines and Béziers into Béziers.
    for (PointF& p : record->data.points) {
        double x = p.x, y = p.y;
        cairo_matrix_transform_point(&m, &x, &y);
        p = { static_cast<float>(x), static_cast<float>(y) };
    }
    return GpStatus::Ok;
}

GpStatus gdipIsVisiblePathPoint(GpPath path, float x, float y, GpGraphics graphics, bool& result)
{
    const PathRecord* record = pathTable().find(path);
    if (!record || !finiteAll({ x, y }))
        return GpStatus::InvalidParameter;
    // The graphics object is optional and asked for its smoothing mode merely to learn whether the
    // handle is alive; the mode itself plays no part in the answer.
    if (graphics != GpGraphics {}) {
        GpSmoothingMode mode;
        if (gdipGetSmoothingMode(graphics, mode) != GpStatus::Ok)
            return GpStatus::InvalidParameter;
    }
    // A one-pixel surface is enough, since cairo_in_fill works from the path and ignores the
    // surface size and the clip.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_fill_rule_t rule = CAIRO_FILL_RULE_EVEN_ODD;
    (void)appendPath(cr, path, rule);
    cairo_set_fill_rule(cr, rule);
    // Open figures are tested as if closed, as Cairo does for a fill. The coordinates are in path
    // space, because the new context has an identity matrix.
    result = cairo_in_fill(cr, x, y);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return GpStatus::Ok;
}

GpStatus gdipIsVisiblePathPointI(GpPath path, int32_t x, int32_t y, GpGraphics graphics, bool& result)
{
    return gdipIsVisiblePathPoint(path, static_cast<float>(x), static_cast<float>(y), graphics, result);
}

} // namespace plat
