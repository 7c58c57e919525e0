// Areas as bands of rectangles and their boolean operations, and the area of a region
// tree; see draw_region_area.h. Paths are filled with Cairo at whole-unit resolution.
#include "platform/draw/geometry/draw_region_area.h"

#include "platform/draw/geometry/draw_region_node.h"

#include <algorithm>
#include <cmath>

namespace plat::draw {

namespace {

// Caps the mask areaOfPath rasterises at 4096 by 4096 cells, about 16 MB at one byte each.
constexpr int32_t maxPathCells = 4096;
constexpr double snapTolerance = 1e-7;

// The list holds ascending start and end edges in pairs, so x is inside when an odd number of
// edges lie at or below it. With {2, 5}, x = 2 counts one edge and is inside, while x = 5 counts
// two and is outside, which makes the intervals half-open.
bool holds(const std::vector<double>& xs, double x)
{
    size_t index = static_cast<size_t>(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
    return index % 2 == 1;
}

// Operand order matters for two modes: Exclude keeps a minus b, Complement keeps b minus a. A mode
// outside the enumerators yields false, hence an empty result.
bool apply(GpCombineMode mode, bool a, bool b)
{
    switch (mode) {
    case GpCombineMode::Replace:
        return b;
    case GpCombineMode::Intersect:
        return a && b;
    case GpCombineMode::Union:
        return a || b;
    case GpCombineMode::Xor:
        return a != b;
    case GpCombineMode::Exclude:
        return a && !b;
    case GpCombineMode::Complement:
        return b && !a;
    }
    return false;
}

// Appends [p, q) to the intervals, joining it to the last one when they touch.
void appendInterval(std::vector<double>& xs, double p, double q)
{
    // Exact comparison works because neighbouring spans share the very same edge value. Joining
    // them also gives equal coverage equal lists, which appendBand relies on when it compares
    // bands.
    if (!xs.empty() && xs.back() == p)
        xs.back() = q;
    else {
        xs.push_back(p);
        xs.push_back(q);
    }
}

// Cuts the line at each edge of either operand and keeps the spans the mode accepts. For {0, 10}
// Exclude {4, 6} the edges are 0, 4, 6, 10, the midpoints 2, 5, 8, and the result is {0, 4, 6,
// 10}.
std::vector<double> combineIntervals(
    const std::vector<double>& a, const std::vector<double>& b, GpCombineMode mode)
{
    std::vector<double> edges(a);
    edges.insert(edges.end(), b.begin(), b.end());
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<double> out;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        // Membership changes only at an edge, so the midpoint answers for the whole span.
        double mid = edges[i] + (edges[i + 1] - edges[i]) / 2;
        if (apply(mode, holds(a, mid), holds(b, mid)))
            appendInterval(out, edges[i], edges[i + 1]);
    }
    return out;
}

// The band of the area covering y, or null.
const AreaBand* bandAt(const Area& area, double y)
{
    // Needs bands sorted by y0 and not overlapping: the last band starting at or before y is then
    // the only candidate. The returned pointer refers into the area and lasts only while that is
    // unchanged.
    auto it
        = std::upper_bound(area.begin(), area.end(), y, [](double v, const AreaBand& b) { return v < b.y0; });
    if (it == area.begin())
        return nullptr;
    --it;
    return y < it->y1 ? &*it : nullptr;
}

// Callers append from top to bottom. Bands without intervals or height are dropped, and the
// negated comparison drops NaN edges too.
void appendBand(Area& area, double y0, double y1, std::vector<double> xs)
{
    if (xs.empty() || !(y1 > y0))
        return;
    // A band that touches the previous one and has the same intervals extends it, so equal rows
    // collapse into one band.
    if (!area.empty() && area.back().y1 == y0 && area.back().xs == xs) {
        area.back().y1 = y1;
        return;
    }
    area.push_back({ y0, y1, std::move(xs) });
}

// Without shear or rotation terms, rectangles map to rectangles and need no rasterising. A quarter
// turn does not count as aligned here.
bool axisAligned(const cairo_matrix_t& m) { return m.yx == 0 && m.xy == 0; }

bool identity(const cairo_matrix_t& m)
{
    return axisAligned(m) && m.xx == 1 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
}

// An area through an axis-aligned matrix keeps its bands.
Area mapArea(const Area& area, const cairo_matrix_t& m)
{
    if (identity(m))
        return area;
    // A zero scale flattens the area to nothing.
    if (m.xx == 0 || m.yy == 0)
        return {};
    Area out;
    for (const AreaBand& band : area) {
        AreaBand b;
        b.y0 = band.y0 * m.yy + m.y0;
        b.y1 = band.y1 * m.yy + m.y0;
        if (b.y1 < b.y0)
            std::swap(b.y0, b.y1);
        for (double x : band.xs)
            b.xs.push_back(x * m.xx + m.x0);
        // A negative scale turns ascending edges into descending ones. {1, 3, 6, 8} scaled by -1
        // gives {-1, -3, -6, -8}, and reversing restores both the order and the pairing: {-8, -6,
        // -3, -1}.
        if (m.xx < 0)
            std::reverse(b.xs.begin(), b.xs.end());
        out.push_back(std::move(b));
    }
    // A vertical flip likewise puts the bands bottom first, while bandAt searches them by
    // ascending y0.
    if (m.yy < 0)
        std::reverse(out.begin(), out.end());
    return out;
}

// Each interval of each band becomes its own closed four-point subpath, so points and types grow
// in step.
PathData rectanglesPath(const Area& area)
{
    PathData path;
    path.fillMode = GpFillMode::Winding;
    for (const AreaBand& band : area)
        for (size_t i = 0; i + 1 < band.xs.size(); i += 2) {
            float x0 = static_cast<float>(band.xs[i]), x1 = static_cast<float>(band.xs[i + 1]);
            float y0 = static_cast<float>(band.y0), y1 = static_cast<float>(band.y1);
            path.points.insert(path.points.end(), { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } });
            path.types.insert(path.types.end(),
                { PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                    static_cast<uint8_t>(PathPointTypeLine | PathPointTypeCloseSubpath) });
        }
    return path;
}

PathData transformedPath(const PathData& path, const cairo_matrix_t& m)
{
    PathData out = path;
    for (PointF& p : out.points) {
        double x = p.x, y = p.y;
        cairo_matrix_transform_point(&m, &x, &y);
        p = { static_cast<float>(x), static_cast<float>(y) };
    }
    return out;
}

} // namespace

// Corners must come in ascending order; after clamping to the infinite range, a reversed or
// zero-sized rectangle gives an empty area.
Area areaOfRect(double x0, double y0, double x1, double y1)
{
    double lo = infiniteOrigin, hi = infiniteOrigin + infiniteSize;
    x0 = std::clamp(x0, lo, hi);
    x1 = std::clamp(x1, lo, hi);
    y0 = std::clamp(y0, lo, hi);
    y1 = std::clamp(y1, lo, hi);
    if (!(x1 > x0) || !(y1 > y0))
        return {};
    return { AreaBand { y0, y1, { x0, x1 } } };
}

// Slices the plane at each band edge of either operand and combines the intervals slice by slice.
// Bands 0 to 10 and 4 to 6 give slices 0 to 4, 4 to 6 and 6 to 10; appendBand rejoins neighbours
// that end up equal.
Area combineAreas(const Area& a, const Area& b, GpCombineMode mode)
{
    std::vector<double> edges;
    for (const Area* area : { &a, &b })
        for (const AreaBand& band : *area) {
            edges.push_back(band.y0);
            edges.push_back(band.y1);
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Stands in for an operand with no band in the slice, so modes such as Union and Complement
    // still see the other one.
    static const std::vector<double> none;
    Area out;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        double mid = edges[i] + (edges[i + 1] - edges[i]) / 2;
        const AreaBand* ba = bandAt(a, mid);
        const AreaBand* bb = bandAt(b, mid);
        appendBand(
            out, edges[i], edges[i + 1], combineIntervals(ba ? ba->xs : none, bb ? bb->xs : none, mode));
    }
    return out;
}

// Rasterises the path and reads the mask back as bands with whole-unit edges. A cell belongs to
// the area when the point at offset sample inside it is filled, on both axes. An empty path or a
// non-finite point gives an empty area.
Area areaOfPath(const PathData& path, double sample)
{
    if (path.points.empty())
        return {};
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const PointF& p : path.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return {};
        minX = std::min<double>(minX, p.x);
        minY = std::min<double>(minY, p.y);
        maxX = std::max<double>(maxX, p.x);
        maxY = std::max<double>(maxY, p.y);
    }
    double lo = infiniteOrigin, hi = infiniteOrigin + infiniteSize;
    // Subtracting sample reaches the first cell whose sample point can fall inside the path; the
    // extra unit is a margin.
    double bx = std::clamp(std::floor(minX - sample) - 1, lo, hi);
    double by = std::clamp(std::floor(minY - sample) - 1, lo, hi);
    double ex = std::clamp(std::ceil(maxX) + 1, lo, hi);
    double ey = std::clamp(std::ceil(maxY) + 1, lo, hi);
    int32_t width = static_cast<int32_t>(std::clamp(ex - bx, 1.0, static_cast<double>(maxPathCells)));
    int32_t height = static_cast<int32_t>(std::clamp(ey - by, 1.0, static_cast<double>(maxPathCells)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    // Cairo reports failure through an error surface rather than null, and that surface is still
    // released with destroy.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    // Without antialiasing a cell is either covered or not, so the 128 threshold below is a plain
    // yes or no.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Cairo samples pixel i at i + 0.5; cell bx + i is sampled at bx + i + sample.
    cairo_translate(cr, -bx - sample + 0.5, -by - sample + 0.5);
    appendPathData(cr, path);
    cairo_set_fill_rule(
        cr, path.fillMode == GpFillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Cairo requires pending drawing to be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so they are stepped by stride and not by width.
    int32_t stride = cairo_image_surface_get_stride(surface);
    Area out;
    for (int32_t row = 0; row < height; ++row) {
        const unsigned char* line = data + static_cast<ptrdiff_t>(row) * stride;
        std::vector<double> xs;
        for (int32_t i = 0; i < width;) {
            if (line[i] < 128) {
                ++i;
                continue;
            }
            int32_t start = i;
            while (i < width && line[i] >= 128)
                ++i;
            xs.push_back(bx + start);
            xs.push_back(bx + i);
        }
        appendBand(out, by + row, by + row + 1, std::move(xs));
    }
    cairo_surface_destroy(surface);
    return out;
}

// Moves edges to whole units so that a cell stays when its sample point lies inside. With sample
// 0.5, the interval 1.2 to 3.7 becomes 1 to 4: cells 1, 2 and 3 are sampled at 1.5, 2.5 and 3.5.
Area snapArea(const Area& area, double sample)
{
    Area out;
    for (const AreaBand& band : area) {
        // An edge within the tolerance of a sample point holds it.
        auto snap = [sample](double v) { return std::ceil(v - sample - snapTolerance); };
        double y0 = snap(band.y0), y1 = snap(band.y1);
        std::vector<double> xs;
        for (size_t i = 0; i + 1 < band.xs.size(); i += 2) {
            double x0 = snap(band.xs[i]), x1 = snap(band.xs[i + 1]);
            // An interval that contains no sample point snaps to zero width and disappears.
            if (x1 > x0)
                appendInterval(xs, x0, x1);
        }
        if (!out.empty() && y0 < out.back().y1)
            y0 = out.back().y1; // a sliver that rounded onto the band above
        appendBand(out, y0, y1, std::move(xs));
    }
    return out;
}

// Walks the tree recursively and applies the matrix at the leaves, so combining happens in the
// target space. A null region means the infinite area. The sample offset affects only shapes that
// go through areaOfPath; aligned rectangles keep fractional edges.
Area areaOfRegion(const RegionTree& region, const cairo_matrix_t& matrix, double sample)
{
    if (!region)
        return areaOfRect(
            infiniteOrigin, infiniteOrigin, infiniteOrigin + infiniteSize, infiniteOrigin + infiniteSize);
    const RegionNode& node = *region;
    switch (node.kind) {
    case RegionNode::Kind::Empty:
        return {};
    case RegionNode::Kind::Infinite:
        return areaOfRegion(nullptr, matrix, sample);
    case RegionNode::Kind::Rect: {
        const RectF& r = node.rect;
        if (axisAligned(matrix)) {
            // Widening before the addition avoids rounding the far edge to float.
            double x0 = r.x, y0 = r.y, x1 = static_cast<double>(r.x) + r.width,
                   y1 = static_cast<double>(r.y) + r.height;
            cairo_matrix_transform_point(&matrix, &x0, &y0);
            cairo_matrix_transform_point(&matrix, &x1, &y1);
            // A negative scale swaps the corners, and areaOfRect would treat them as empty.
            return areaOfRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
        }
        Area box
            = areaOfRect(r.x, r.y, static_cast<double>(r.x) + r.width, static_cast<double>(r.y) + r.height);
        return areaOfPath(transformedPath(rectanglesPath(box), matrix), sample);
    }
    case RegionNode::Kind::Path:
        return areaOfPath(transformedPath(node.path, matrix), sample);
    case RegionNode::Kind::Rects:
        if (axisAligned(matrix))
            return mapArea(node.area, matrix);
        return areaOfPath(transformedPath(rectanglesPath(node.area), matrix), sample);
    // Both children use the same matrix and sample offset, so their edges are comparable.
    case RegionNode::Kind::Combine:
        return combineAreas(
            areaOfRegion(node.left, matrix, sample), areaOfRegion(node.right, matrix, sample), node.mode);
    }
    return {};
}

} // namespace plat::draw
