// Stroking figures with a pen; see draw_stroke.h.
#include "platform/draw/shapes/draw_stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace plat::draw {

namespace {

using Point = FigurePoint;

// The unit direction leaving the figure at its start (forwards) or end (backwards),
// from the first point that differs from the end point; false when all coincide.
bool endDirection(const Figure& figure, bool atEnd, Point& direction)
{
    // The figure must hold at least one point, since its first or last is read unchecked. The
    // direction points out of the figure: for a line from (0, 0) to (9, 0) the start gives (-1, 0)
    // and the end (1, 0). Points closer than 1e-9 are stepped over, which also keeps the division
    // from dividing by zero.
    size_t n = figure.points.size();
    Point end = atEnd ? figure.points[n - 1] : figure.points[0];
    for (size_t k = 1; k < n; ++k) {
        Point other = atEnd ? figure.points[n - 1 - k] : figure.points[k];
        double dx = end.x - other.x, dy = end.y - other.y;
        double length = std::hypot(dx, dy);
        if (length > 1e-9) {
            direction = { dx / length, dy / length };
            return true;
        }
    }
    return false;
}

// The cap a stroke end is drawn with; a custom cap draws its base cap.
GpLineCap effectiveCap(GpLineCap cap, GpCustomLineCap custom)
{
    if (cap == GpLineCap::NoAnchor)
        return GpLineCap::Flat;
    if (cap == GpLineCap::Custom) {
        // A handle the table does not hold falls back to a flat end. Returning the base cap does
        // not drop the custom outline, because strokeFigures queues that as a piece of its own.
        const CustomLineCapRecord* record = customLineCapTable().find(custom);
        return record ? record->baseCap : GpLineCap::Flat;
    }
    return cap;
}

cairo_line_cap_t nativeCap(GpLineCap cap)
{
    // strokeFigures asks isNativeCap first, because the default here would turn a triangle or an
    // anchor into a flat end.
    switch (cap) {
    case GpLineCap::Square:
        return CAIRO_LINE_CAP_SQUARE;
    case GpLineCap::Round:
        return CAIRO_LINE_CAP_ROUND;
    default:
        return CAIRO_LINE_CAP_BUTT;
    }
}

bool isNativeCap(GpLineCap cap)
{
    return cap == GpLineCap::Flat || cap == GpLineCap::Square || cap == GpLineCap::Round;
}

cairo_line_join_t nativeJoin(GpLineJoin join)
{
    switch (join) {
    case GpLineJoin::Bevel:
        return CAIRO_LINE_JOIN_BEVEL;
    case GpLineJoin::Round:
        return CAIRO_LINE_JOIN_ROUND;
    default:
        return CAIRO_LINE_JOIN_MITER;
    }
}

// Adds a cap's shape at `end`, the direction pointing outwards, for a stroke of
// width w, as a closed sub-path of its own.
void addCapShape(cairo_t* cr, Point end, Point d, double w, GpLineCap cap)
{
    // n is d turned by a quarter, so at() measures outwards along d and sideways along n, both
    // from the end point. With w = 4, Square reaches 2 past the end, while SquareAnchor is 8 on a
    // side and centred on it.
    Point n { -d.y, d.x };
    double h = w / 2;
    auto at = [&](double along, double across) {
        return Point { end.x + d.x * along + n.x * across, end.y + d.y * along + n.y * across };
    };
    auto polygon = [&](std::initializer_list<Point> points) {
        // With no current point the first cairo_line_to acts as a move, so the shape is not joined
        // to whatever the path held before. The arcs below need it for the same reason.
        cairo_new_sub_path(cr);
        for (Point p : points)
            cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
    };
    switch (cap) {
    case GpLineCap::Square:
        polygon({ at(0, -h), at(h, -h), at(h, h), at(0, h) });
        break;
    case GpLineCap::Round:
        cairo_new_sub_path(cr);
        // A whole circle rather than a half: the inner half falls on the stroke itself, and the
        // caller's group merges the two before any colour is applied.
        cairo_arc(cr, end.x, end.y, h, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
        break;
    case GpLineCap::Triangle:
        polygon({ at(0, -h), at(h, 0), at(0, h) });
        break;
    case GpLineCap::SquareAnchor:
        polygon({ at(-w, -w), at(w, -w), at(w, w), at(-w, w) });
        break;
    case GpLineCap::RoundAnchor:
        cairo_new_sub_path(cr);
        cairo_arc(cr, end.x, end.y, w, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
        break;
    case GpLineCap::DiamondAnchor:
        polygon({ at(-w, 0), at(0, -w), at(w, 0), at(0, w) });
        break;
    case GpLineCap::ArrowAnchor:
        polygon({ at(0, 0), at(-2 * w, -w), at(-2 * w, w) });
        break;
    default:
        break;
    }
}

// Draws the custom cap's own outline at `end` (y along the outward direction, in
// units of the pen's width).
void drawCustomCap(cairo_t* cr, Point end, Point d, double w, GpCustomLineCap cap)
{
    const CustomLineCapRecord* record = customLineCapTable().find(cap);
    if (!record)
        return;
    cairo_save(cr);
    double scale = w * record->widthScale;
    // Cap space: x across the line (to the right of the outward direction), y along it.
    cairo_matrix_t capSpace { -d.y * scale, d.x * scale, d.x * scale, d.y * scale, end.x, end.y };
    // With d = (1, 0) and scale 2, the cap point (1, 3) lands at end + (6, 2): three units
    // outwards and one across, each doubled.
    cairo_transform(cr, &capSpace);
    cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
    if (record->fillPath != GpPath {}) {
        cairo_new_path(cr);
        if (appendPath(cr, record->fillPath, rule)) {
            cairo_set_fill_rule(cr, rule);
            cairo_fill(cr);
        }
    }
    if (record->strokePath != GpPath {}) {
        cairo_new_path(cr);
        if (appendPath(cr, record->strokePath, rule)) {
            // The matrix already scales by w * widthScale, so dividing by widthScale leaves a line
            // as wide as the pen: w = 4 and widthScale 2 give 0.5 * 8 = 4. The lower bound keeps a
            // zero scale out of the division.
            cairo_set_line_width(cr, 1.0 / std::max(record->widthScale, 1e-3f));
            cairo_set_line_join(cr, nativeJoin(record->strokeJoin));
            cairo_stroke(cr);
        }
    }
    // The current path is not part of what cairo_save keeps, so it is emptied by hand, also when
    // appendPath returned false and nothing consumed it.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The pieces of a compound stroke: per band (offsets lo..hi across the line), a
// quadrilateral per flattened segment and a wedge per corner, filled one by one.
void fillCompoundBands(cairo_t* cr, const Figures& figures, double w, const std::vector<float>& bands)
{
    cairo_new_path(cr);
    emit(cr, figures);
    // Curves come back as short line segments, so the bands below need to handle straight pieces
    // only. The copy belongs to this function until cairo_path_destroy.
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    std::vector<std::pair<std::vector<Point>, bool>> lines;
    // header.length counts the header and its points together, so adding it steps to the next
    // element; the element's first point is data[1].
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t* data = &flat->data[i];
        if (data->header.type == CAIRO_PATH_MOVE_TO)
            lines.push_back({ { { data[1].point.x, data[1].point.y } }, false });
        else if (data->header.type == CAIRO_PATH_LINE_TO && !lines.empty())
            lines.back().first.push_back({ data[1].point.x, data[1].point.y });
        else if (data->header.type == CAIRO_PATH_CLOSE_PATH && !lines.empty())
            lines.back().second = true;
    }
    cairo_path_destroy(flat);
    auto quad = [cr](Point a, Point b, Point c, Point d) {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, c.x, c.y);
        cairo_line_to(cr, d.x, d.y);
        cairo_close_path(cr);
        // Each piece is filled alone: in one shared path, overlapping pieces running in opposite
        // directions could cancel under the winding rule. The fill also empties the path for the
        // next piece.
        cairo_fill(cr);
    };
    for (auto& [points, closed] : lines) {
        std::vector<Point> p;
        // Repeated points are dropped because a segment without length has no normal and would
        // divide by zero below.
        for (Point q : points)
            if (p.empty() || std::hypot(q.x - p.back().x, q.y - p.back().y) > 1e-9)
                p.push_back(q);
        // A closed line gets its last segment from the wrap back to p[0], so a final point that
        // repeats the first would make that segment empty.
        if (closed && p.size() > 1 && std::hypot(p[0].x - p.back().x, p[0].y - p.back().y) <= 1e-9)
            p.pop_back();
        // This also discards the lone move-to that cairo places after a closed sub-path.
        if (p.size() < 2)
            continue;
        // Three points make three segments when closed and two when open; the modulo below
        // supplies the closing one.
        size_t segments = closed ? p.size() : p.size() - 1;
        std::vector<Point> normals;
        for (size_t s = 0; s < segments; ++s) {
            Point a = p[s], b = p[(s + 1) % p.size()];
            double length = std::hypot(b.x - a.x, b.y - a.y);
            normals.push_back({ -(b.y - a.y) / length, (b.x - a.x) / length });
        }
        for (size_t band = 0; band + 1 < bands.size(); band += 2) {
            // Band edges are fractions of the width, moved here to offsets from the centre line.
            // With w = 10, the bands 0, 0.25, 0.75, 1 become -5 to -2.5 and 2.5 to 5, leaving the
            // middle empty.
            double lo = (bands[band] - 0.5) * w, hi = (bands[band + 1] - 0.5) * w;
            if (hi <= lo)
                continue;
            auto off = [](Point q, Point n, double t) { return Point { q.x + n.x * t, q.y + n.y * t }; };
            for (size_t s = 0; s < segments; ++s) {
                Point a = p[s], b = p[(s + 1) % p.size()];
                Point n = normals[s];
                quad(off(a, n, lo), off(b, n, lo), off(b, n, hi), off(a, n, hi));
            }
            for (size_t s = 0; s < segments; ++s) {
                size_t next = s + 1;
                if (next == segments) {
                    if (!closed)
                        break;
                    next = 0;
                }
                // The two segments' band ends part at the corner they share, so this piece spans
                // from the one normal to the other. An open line has no corner after its last
                // segment, hence the break above.
                Point v = p[(s + 1) % p.size()];
                quad(off(v, normals[s], lo), off(v, normals[s], hi), off(v, normals[next], hi),
                    off(v, normals[next], lo));
            }
        }
    }
}

} // namespace

// The figures come by value because open ends may be lengthened here. A plain stroke is painted
// straight in the pen's colour; a compound one, or one with cap pieces, is first gathered as
// opaque coverage and then coloured once.
GpStatus strokeFigures(DrawTarget& target, const PenRecord& pen, Figures figures)
{
    cairo_t* cr = target.cr();
    if (!cr || figures.empty())
        return GpStatus::Ok;
    // Must precede cairo_get_matrix: the widths and the reported bounds are all measured in the
    // space chosen here.
    target.useShapeSpace();

    // The stroke's width in user space; the thinnest line is one device pixel.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // The square root of the determinant is the mean scale of both axes. At a scale of 2 a
    // hairline gets w = 0.5, one device pixel; a matrix that flattens everything gives 1 instead
    // of a division by zero.
    double scale = std::sqrt(std::fabs(ctm.xx * ctm.yy - ctm.xy * ctm.yx));
    double w = pen.hairline() ? (scale > 0 ? 1.0 / scale : 1.0) : pen.pixelWidth;
    bool dashed = pen.dashStyle != GpDashStyle::Solid && !pen.dashArray.empty();
    bool compound = pen.compoundArray.size() >= 2 && !pen.hairline();
    GpLineCap startCap = effectiveCap(pen.startCap, pen.customStartCap);
    GpLineCap endCap = effectiveCap(pen.endCap, pen.customEndCap);

    // Cairo has a single cap setting for both ends and for each dash. It can serve the line's ends
    // only when the pen is solid and both ends share a native cap; otherwise the ends are added as
    // shapes.
    cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
    bool capsAsShapes = true;
    if (dashed)
        cap = pen.dashCap == GpDashCap::Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT;
    else if (startCap == endCap && isNativeCap(startCap)) {
        cap = nativeCap(startCap);
        capsAsShapes = false;
    }

    // Aliased flat ends reach the edges of their end pixels: half a device pixel on.
    if (!target.antialiased()) {
        auto reach = [cr](Point d) {
            double ux = d.x, uy = d.y;
            // Measures the unit direction in device pixels. At a scale of 2 it is 2 pixels long,
            // so half a pixel is 0.25 user units.
            cairo_user_to_device_distance(cr, &ux, &uy);
            double perDevicePixel = std::hypot(ux, uy);
            return perDevicePixel > 0 ? halfPixel / perDevicePixel : 0.0;
        };
        for (Figure& figure : figures) {
            if (figure.closed)
                continue;
            Point d;
            if (startCap == GpLineCap::Flat && endDirection(figure, false, d)) {
                Point s = figure.points[0];
                double r = reach(d);
                // The old start becomes the target of a line from the new point. Points and kinds
                // are both extended at the front so that their entries stay paired.
                figure.kinds[0] = Figure::Line;
                figure.points.insert(figure.points.begin(), { s.x + d.x * r, s.y + d.y * r });
                figure.kinds.insert(figure.kinds.begin(), Figure::Start);
            }
            if (endCap == GpLineCap::Flat && endDirection(figure, true, d)) {
                Point e = figure.points.back();
                double r = reach(d);
                figure.lineTo(e.x + d.x * r, e.y + d.y * r);
            }
        }
    }

    // Extra pieces drawn beside the stroke: cap shapes and custom caps.
    struct CapPiece {
        Point end, direction;
        // Custom marks a piece for drawCustomCap, which reads the handle below; other values go to
        // addCapShape and leave the handle empty.
        GpLineCap cap;
        GpCustomLineCap custom;
    };
    std::vector<CapPiece> pieces;
    for (const Figure& figure : figures) {
        if (figure.closed)
            continue;
        Point d;
        if (endDirection(figure, false, d)) {
            if (capsAsShapes && startCap != GpLineCap::Flat)
                pieces.push_back({ figure.points[0], d, startCap, {} });
            // Separate from the test above, so a custom cap with a Square base can add both the
            // base shape and its own outline. A figure whose points all coincide has no direction
            // and adds neither.
            if (pen.startCap == GpLineCap::Custom)
                pieces.push_back({ figure.points[0], d, GpLineCap::Custom, pen.customStartCap });
        }
        if (endDirection(figure, true, d)) {
            if (capsAsShapes && endCap != GpLineCap::Flat)
                pieces.push_back({ figure.points.back(), d, endCap, {} });
            if (pen.endCap == GpLineCap::Custom)
                pieces.push_back({ figure.points.back(), d, GpLineCap::Custom, pen.customEndCap });
        }
    }

    // One open figure turns inset off for the whole call, since the clip used for it needs an
    // inside.
    bool allClosed = std::all_of(figures.begin(), figures.end(), [](const Figure& f) { return f.closed; });
    bool inset = pen.alignment == GpPenAlignment::Inset && allClosed && !compound && !pen.hairline();

    // Where the stroke can reach, in user space: for the window system and to keep a
    // group no larger than needed.
    cairo_new_path(cr);
    emit(cr, figures);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    double penStretch = 1;
    if (!pen.hairline()) {
        const float* m = pen.transform;
        penStretch = std::max({ 1.0, std::hypot(double { m[0] }, double { m[1] }),
            std::hypot(double { m[2] }, double { m[3] }) });
    }
    // With w = 4, no pen stretch and a miter limit of 10 this is 42 units on each side. The factor
    // of at least 2 leaves room for anchors when the miter limit is small.
    double reach = w * penStretch * std::max({ 2.0, static_cast<double>(pen.miterLimit) }) + 2;
    x0 -= reach;
    y0 -= reach;
    x1 += reach;
    y1 += reach;

    // Stroke and pieces overlap, and a half-transparent colour painted piece by piece would reach
    // 75% there.
    bool grouped = compound || !pieces.empty();
    if (grouped) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_clip(cr);
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        // Coverage must add up whatever operator the target has set; popping the group brings that
        // operator back for the final mask.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
    } else {
        setSourceArgb(cr, pen.colour);
    }

    if (compound) {
        fillCompoundBands(cr, figures, w, pen.compoundArray);
    } else {
        cairo_new_path(cr);
        // The path goes in before the matrix changes below. Cairo stores it already transformed,
        // so those changes shape the pen and leave the figure where it is.
        emit(cr, figures);
        cairo_save(cr);
        if (inset)
            cairo_clip_preserve(cr);
        cairo_set_line_cap(cr, cap);
        cairo_set_line_join(cr, nativeJoin(pen.lineJoin));
        cairo_set_miter_limit(cr, pen.miterLimit);
        // The clip cuts away the outer half, so a pen 3 wide is stroked 6 wide and keeps the 3
        // inside.
        double strokeWidth = inset ? 2 * w : w;
        if (pen.hairline()) {
            cairo_identity_matrix(cr);
            strokeWidth = 1;
        } else {
            const float* m = pen.transform;
            cairo_matrix_t penSpace { m[0], m[1], m[2], m[3], 0, 0 };
            cairo_transform(cr, &penSpace);
        }
        cairo_set_line_width(cr, strokeWidth);
        if (dashed) {
            // Dash lengths count in pen widths: 3, 1 with w = 2 gives 6 and 2. A hairline is
            // stroked under the identity matrix, where its width is 1.
            double unit = pen.hairline() ? 1.0 : w;
            std::vector<double> dashes;
            for (float dash : pen.dashArray)
                dashes.push_back(dash * unit);
            cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), pen.dashOffset * unit);
        }
        cairo_stroke(cr);
        // Brings back the matrix from before the pen's transform, which the cap pieces and the
        // bounds rely on.
        cairo_restore(cr);
    }

    for (const CapPiece& piece : pieces) {
        cairo_new_path(cr);
        if (piece.cap == GpLineCap::Custom) {
            drawCustomCap(cr, piece.end, piece.direction, w, piece.custom);
            continue;
        }
        addCapShape(cr, piece.end, piece.direction, w, piece.cap);
        cairo_fill(cr);
    }

    if (grouped) {
        // The popped group is owned here and must be destroyed. The colour is set after the pop,
        // as popping restores the earlier source.
        cairo_pattern_t* mask = cairo_pop_group(cr);
        setSourceArgb(cr, pen.colour);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    target.drawn(x0, y0, x1, y1);
    return GpStatus::Ok;
}

} // namespace plat::draw
