// Graphics objects, lines and rectangles over Cairo; see draw_graphics.h. GDI+
// coordinates put pixel centres on integers, Cairo's on halves: a stroke path moves
// by +0.5 into Cairo, an aliased fill snaps to the pixels whose centres it holds.
#include "platform/draw/graphics/draw_graphics.h"

#include "platform/core/process_state.h"
#include "platform/draw/geometry/draw_geometry_internal.h"
#include "platform/draw/graphics/draw_registry.h"
#include "platform/draw/shapes/draw_shapes.h"
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace plat {

using namespace draw;

namespace {

// Cairo's pixel cell i spans i..i+1 with its centre at i + 0.5, so subtracting this from a device
// edge turns the question of which centre comes next into a plain ceil.
constexpr double centreOffset = 0.5;
// An edge meant to lie on the centre of pixel 2 may come out of the transform as 2.50000005.
// Taking this off as well gives ceil(1.99999995) = 2, where the bare edge would round up to 3 and
// lose the pixel.
constexpr double snapTolerance = 1e-7;
// Cairo keeps coordinates in 24.8 fixed point; fills are clamped well inside it.
constexpr double coordinateLimit = 4.0e6;

// The live tokens: gdiplusStartup adds one, gdiplusShutdown erases it. Erasing a key the set does
// not hold has no effect, so a second shutdown with the same token is harmless.
std::unordered_set<uint32_t>& startupTokens()
{
    static ProcessState<std::unordered_set<uint32_t>> tokens;
    return tokens.get();
}

// False as soon as one value is NaN or infinite. Range tests cannot replace it: every ordered
// comparison with NaN is false, so `width < 0` alone would let a NaN width through.
bool finite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Also brings an infinite result of a transform back to the limit, so what reaches Cairo stays
// within its fixed-point range.
double clampCoordinate(double v) { return std::clamp(v, -coordinateLimit, coordinateLimit); }

constexpr float screenDpi = 96.0f;

} // namespace

namespace draw {

// The gate for calls on a graphics object. The pointer is non-null exactly when `status` is Ok,
// and `status` is set on each path, so callers can return it as it stands. gdipReleaseDC and
// gdipDeleteGraphics look in the table themselves.
GraphicsRecord* liveRecord(GpGraphics graphics, GpStatus& status)
{
    GraphicsRecord* record = graphicsTable().find(graphics);
    // The null test has to come first, since `dcOut` can only be read from a record that exists.
    status = !record ? GpStatus::InvalidParameter : record->dcOut ? GpStatus::ObjectBusy : GpStatus::Ok;
    return status == GpStatus::Ok ? record : nullptr;
}

} // namespace draw

namespace {

// The status of a call whose own arguments are bad: the graphics object's trouble
// comes first.
GpStatus liveRecordStatus(GpGraphics graphics, GpStatus otherwise)
{
    GpStatus status;
    // A bad matrix given to a graphics object whose context is out therefore reports ObjectBusy,
    // not InvalidParameter.
    return liveRecord(graphics, status) ? otherwise : status;
}

// Reads one setting into `out`, converted to the caller's type (an enumeration kept
// as an integer, say).
template <typename Out, typename Field>
GpStatus getValue(GpGraphics graphics, Out& out, Field GraphicsSettings::*field)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    // Reached only for a live object: on failure `out` keeps what the caller had in it.
    out = static_cast<Out>(record->*field);
    return GpStatus::Ok;
}

// Stores an enumeration as an integer after checking it against inclusive bounds. The object is
// checked before the value, so a busy object answers ObjectBusy even for a bad mode. With bounds
// 0..1, a mode of 2 or of -1 (Invalid) is refused and the old setting stays. The bounds are
// literals at each call, so they must be widened by hand when an enumeration grows.
template <typename Enum>
GpStatus setValue(
    GpGraphics graphics, Enum value, int32_t lowest, int32_t highest, int32_t GraphicsSettings::*field)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    int32_t v = static_cast<int32_t>(value);
    if (v < lowest || v > highest)
        return GpStatus::InvalidParameter;
    record->*field = v;
    return GpStatus::Ok;
}

// Shared end of the multiply, translate, scale and rotate calls. The product is built in a copy
// and stored only if it has an inverse, so a refused call leaves the world transform as it was.
// Setting and resetting keep the same rule, which spaceTransform relies on when it inverts towards
// world space.
GpStatus combineWorld(GpGraphics graphics, const cairo_matrix_t& by, GpMatrixOrder order)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    if (!validOrder(order))
        return GpStatus::InvalidParameter;
    cairo_matrix_t world = record->world;
    combineMatrix(world, by, order);
    if (!invertible(world))
        return GpStatus::InvalidParameter;
    record->world = world;
    return GpStatus::Ok;
}

// Space -> device pixels.
cairo_matrix_t toDevice(const GraphicsSettings& state, GpCoordinateSpace space)
{
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    // Device pixels are the common ground, so they need no conversion. A value that is neither
    // Device nor Page would be treated as World below, which is why spaceTransform checks the
    // range first.
    if (space == GpCoordinateSpace::Device)
        return m;
    // Page space is world space with the world transform taken out: a copy of the settings with an
    // identity world goes through the same conversion, and the caller's settings stay untouched.
    GraphicsSettings page = state;
    if (space == GpCoordinateSpace::Page)
        cairo_matrix_init_identity(&page.world);
    return worldToDevice(page);
}

// Builds the source-to-destination matrix by way of device pixels: source to device, then the
// inverse of destination to device. Say the unit is Pixel, the page scale 2 and the world a shift
// by 10, with no container: world x = 5 goes to device (5 + 10) * 2 = 30, and back through the
// page scale to page x = 15.
GpStatus spaceTransform(GpGraphics graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace,
    bool havePoints, int32_t count, cairo_matrix_t& out)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is
    // above 2.
    auto valid = [](GpCoordinateSpace s) { return static_cast<uint32_t>(s) <= 2; };
    if (!havePoints || count < 1 || !valid(destSpace) || !valid(srcSpace))
        return GpStatus::InvalidParameter;
    cairo_matrix_t from = toDevice(*record, srcSpace);
    cairo_matrix_t to = toDevice(*record, destSpace);
    // Tested beforehand because the status of cairo_matrix_invert is not read, and a singular
    // matrix has no inverse to give.
    if (!invertible(to))
        return GpStatus::InvalidParameter;
    cairo_matrix_invert(&to);
    // Cairo applies the first operand first, so the order here is source to device, then device to
    // destination. Swapping them would give another mapping.
    cairo_matrix_multiply(&out, &from, &to);
    return GpStatus::Ok;
}

} // namespace

GpStatus gdiplusStartup(uint32_t& token, uint32_t version)
{
    // Cleared before the version check, so a refused start-up leaves the caller with 0 and not a
    // stale token.
    token = 0;
    if (version != 1)
        return GpStatus::UnsupportedGdiplusVersion;
    token = nextDrawId();
    startupTokens().insert(token);
    return GpStatus::Ok;
}

void gdiplusShutdown(uint32_t token) { startupTokens().erase(token); }

GpStatus gdipCreateFromHdc(Hdc hdc, GpGraphics& out)
{
    out = GpGraphics {};
    // A colour depth of 0 is taken as the sign that the handle names no live context.
    if (hdc == 0 || getDeviceCaps(hdc, BITSPIXEL) == 0)
        return GpStatus::InvalidParameter;
    // The window is left at its default, which tells gdipDeleteGraphics that the context belongs
    // to the caller and must not be released.
    GraphicsRecord record;
    record.hdc = hdc;
    out = graphicsTable().add(std::move(record));
    return GpStatus::Ok;
}

GpStatus gdipCreateFromHdc2(Hdc hdc, Handle, GpGraphics& out) { return gdipCreateFromHdc(hdc, out); }

GpStatus gdipCreateFromHwnd(Hwnd window, GpGraphics& out)
{
    out = GpGraphics {};
    Hdc hdc = window == 0 ? 0 : getDc(window);
    if (hdc == 0)
        return GpStatus::InvalidParameter;
    // The context was obtained here, so this record owns it. The window is kept beside it because
    // releaseDc needs both, and its presence is what makes gdipDeleteGraphics release the context.
    GraphicsRecord record;
    record.hdc = hdc;
    record.window = window;
    out = graphicsTable().add(std::move(record));
    return GpStatus::Ok;
}

GpStatus gdipCreateFromHwndIcm(Hwnd window, GpGraphics& out) { return gdipCreateFromHwnd(window, out); }

GpStatus gdipGetImageGraphicsContext(GpImage image, GpGraphics& out)
{
    out = GpGraphics {};
    const ImageRecord* record = imageTable().find(image);
    if (!record || !record->surface)
        return GpStatus::InvalidParameter;
    // Only the image's handle is kept, not its surface. The device context stays unset, which
    // gdipGetDC recognises and answers with NotImplemented.
    GraphicsRecord graphics;
    graphics.image = image;
    out = graphicsTable().add(std::move(graphics));
    return GpStatus::Ok;
}

GpStatus gdipDeleteGraphics(GpGraphics graphics)
{
    GraphicsRecord* record = graphicsTable().find(graphics);
    if (!record)
        return GpStatus::InvalidParameter;
    if (record->dcOut)
        return GpStatus::ObjectBusy;
    // Must come before the removal, which ends the record that holds the window and the context.
    if (record->window != 0)
        (void)releaseDc(record->window, record->hdc);
    graphicsTable().remove(graphics);
    return GpStatus::Ok;
}

GpStatus gdipFlush(GpGraphics graphics, GpFlushIntention intention)
{
    GpStatus status;
    if (!liveRecord(graphics, status))
        return status;
    if (intention != GpFlushIntention::Flush && intention != GpFlushIntention::Sync)
        return GpStatus::InvalidParameter;
    return GpStatus::Ok;
}

GpStatus gdipGetDC(GpGraphics graphics, Hdc& hdc)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    // Tested before the flag is set: a refused call must not leave the object busy, as there would
    // be no context to release it with.
    if (record->hdc == 0)
        return GpStatus::NotImplemented;
    // From here on liveRecord answers ObjectBusy for this object until gdipReleaseDC clears the
    // flag.
    record->dcOut = true;
    hdc = record->hdc;
    return GpStatus::Ok;
}

GpStatus gdipReleaseDC(GpGraphics graphics, Hdc hdc)
{
    // Looks in the table directly, because liveRecord would refuse the object precisely while its
    // context is out. A second release finds the flag cleared and gives InvalidParameter.
    GraphicsRecord* record = graphicsTable().find(graphics);
    if (!record || !record->dcOut || hdc != record->hdc)
        return GpStatus::InvalidParameter;
    record->dcOut = false;
    return GpStatus::Ok;
}

GpStatus gdipGetCompositingMode(GpGraphics graphics, GpCompositingMode& mode)
{
    return getValue(graphics, mode, &GraphicsSettings::compositingMode);
}

GpStatus gdipSetCompositingMode(GpGraphics graphics, GpCompositingMode mode)
{
    return setValue(graphics, mode, 0, 1, &GraphicsSettings::compositingMode);
}

GpStatus gdipGetRenderingOrigin(GpGraphics graphics, int32_t& x, int32_t& y)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    x = record->renderingOriginX;
    y = record->renderingOriginY;
    return GpStatus::Ok;
}

GpStatus gdipSetRenderingOrigin(GpGraphics graphics, int32_t x, int32_t y)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    record->renderingOriginX = x;
    record->renderingOriginY = y;
    return GpStatus::Ok;
}

GpStatus gdipGetCompositingQuality(GpGraphics graphics, GpCompositingQuality& quality)
{
    return getValue(graphics, quality, &GraphicsSettings::compositingQuality);
}

GpStatus gdipSetCompositingQuality(GpGraphics graphics, GpCompositingQuality quality)
{
    return setValue(graphics, quality, 0, 4, &GraphicsSettings::compositingQuality);
}

// Does by hand what setValue does for the other modes: this setting is stored as its own
// enumeration type, so it does not fit setValue's pointer to an integer member.
GpStatus gdipSetSmoothingMode(GpGraphics graphics, GpSmoothingMode mode)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    int32_t value = static_cast<int32_t>(mode);
    if (value < static_cast<int32_t>(GpSmoothingMode::Default)
        || value > static_cast<int32_t>(GpSmoothingMode::AntiAlias8x8))
        return GpStatus::InvalidParameter;
    record->smoothingMode = mode;
    return GpStatus::Ok;
}

GpStatus gdipGetSmoothingMode(GpGraphics graphics, GpSmoothingMode& mode)
{
    return getValue(graphics, mode, &GraphicsSettings::smoothingMode);
}

GpStatus gdipSetTextRenderingHint(GpGraphics graphics, GpTextRenderingHint hint)
{
    return setValue(graphics, hint, 0, 5, &GraphicsSettings::textRenderingHint);
}

GpStatus gdipGetTextRenderingHint(GpGraphics graphics, GpTextRenderingHint& hint)
{
    return getValue(graphics, hint, &GraphicsSettings::textRenderingHint);
}

GpStatus gdipSetInterpolationMode(GpGraphics graphics, GpInterpolationMode mode)
{
    return setValue(graphics, mode, 0, 7, &GraphicsSettings::interpolationMode);
}

GpStatus gdipGetInterpolationMode(GpGraphics graphics, GpInterpolationMode& mode)
{
    return getValue(graphics, mode, &GraphicsSettings::interpolationMode);
}

GpStatus gdipSetPixelOffsetMode(GpGraphics graphics, GpPixelOffsetMode mode)
{
    return setValue(graphics, mode, 0, 4, &GraphicsSettings::pixelOffsetMode);
}

GpStatus gdipGetPixelOffsetMode(GpGraphics graphics, GpPixelOffsetMode& mode)
{
    return getValue(graphics, mode, &GraphicsSettings::pixelOffsetMode);
}

GpStatus gdipSetWorldTransform(GpGraphics graphics, GpMatrix matrix)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    cairo_matrix_t m;
    // matrixOf has to succeed before `m` is read. The elements are copied, so later changes to the
    // matrix object do not reach the graphics object.
    if (!matrixOf(matrix, m) || !invertible(m))
        return GpStatus::InvalidParameter;
    record->world = m;
    return GpStatus::Ok;
}

GpStatus gdipGetWorldTransform(GpGraphics graphics, GpMatrix matrix)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    const cairo_matrix_t& m = record->world;
    // The elements go out as xx, yx, xy, yy, x0, y0, the flat API's order. They are kept as
    // doubles and narrowed to float here, so reading the transform and setting it back can lose
    // low digits.
    return gdipSetMatrixElements(matrix, static_cast<float>(m.xx), static_cast<float>(m.yx),
        static_cast<float>(m.xy), static_cast<float>(m.yy), static_cast<float>(m.x0),
        static_cast<float>(m.y0));
}

GpStatus gdipResetWorldTransform(GpGraphics graphics)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    cairo_matrix_init_identity(&record->world);
    return GpStatus::Ok;
}

GpStatus gdipMultiplyWorldTransform(GpGraphics graphics, GpMatrix matrix, GpMatrixOrder order)
{
    cairo_matrix_t m;
    if (!matrixOf(matrix, m))
        return liveRecordStatus(graphics, GpStatus::InvalidParameter);
    return combineWorld(graphics, m, order);
}

GpStatus gdipTranslateWorldTransform(GpGraphics graphics, float dx, float dy, GpMatrixOrder order)
{
    if (!finite({ dx, dy }))
        return liveRecordStatus(graphics, GpStatus::InvalidParameter);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, dx, dy);
    return combineWorld(graphics, m, order);
}

GpStatus gdipScaleWorldTransform(GpGraphics graphics, float sx, float sy, GpMatrixOrder order)
{
    // A factor of 0 passes this test, but makes a matrix without an inverse, which combineWorld
    // then refuses.
    if (!finite({ sx, sy }))
        return liveRecordStatus(graphics, GpStatus::InvalidParameter);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, sx, sy);
    return combineWorld(graphics, m, order);
}

GpStatus gdipRotateWorldTransform(GpGraphics graphics, float angle, GpMatrixOrder order)
{
    GpStatus status;
    // Checked first so that a dead or busy object costs no temporary matrix and reports its own
    // status.
    if (!liveRecord(graphics, status))
        return status;
    // The matrix functions' rotation, with its exact right angles.
    GpMatrix rotation {};
    if (gdipCreateMatrix(rotation) != GpStatus::Ok)
        return GpStatus::OutOfMemory;
    status = gdipRotateMatrix(rotation, angle, GpMatrixOrder::Prepend);
    cairo_matrix_t m;
    // The elements are read out before the temporary matrix is deleted, and the outcome is kept in
    // `ok` so that the deletion happens on failure too.
    bool ok = status == GpStatus::Ok && matrixOf(rotation, m);
    (void)gdipDeleteMatrix(rotation);
    if (!ok)
        return GpStatus::InvalidParameter;
    return combineWorld(graphics, m, order);
}

GpStatus gdipSetPageUnit(GpGraphics graphics, GpUnit unit)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    // Display is accepted without asking for its size in pixels. Any other unit needs a non-zero
    // factor, since a factor of 0 would collapse the page to a point and leave no way back from
    // device pixels.
    if (unit == GpUnit::World || (unit != GpUnit::Display && pixelsPerUnit(unit) == 0))
        return GpStatus::InvalidParameter;
    record->pageUnit = unit;
    return GpStatus::Ok;
}

GpStatus gdipGetPageUnit(GpGraphics graphics, GpUnit& unit)
{
    return getValue(graphics, unit, &GraphicsSettings::pageUnit);
}

GpStatus gdipSetPageScale(GpGraphics graphics, float scale)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    // The finite test is needed for NaN, which neither comparison would catch. A scale of 0 would
    // leave the page without an inverse; 1.0e9 itself is still accepted.
    if (!std::isfinite(scale) || scale <= 0 || scale > 1.0e9f)
        return GpStatus::InvalidParameter;
    record->pageScale = scale;
    return GpStatus::Ok;
}

GpStatus gdipGetPageScale(GpGraphics graphics, float& scale)
{
    return getValue(graphics, scale, &GraphicsSettings::pageScale);
}

GpStatus gdipGetDpiX(GpGraphics graphics, float& dpi)
{
    GpStatus status;
    if (!liveRecord(graphics, status))
        return status;
    dpi = screenDpi;
    return GpStatus::Ok;
}

GpStatus gdipGetDpiY(GpGraphics graphics, float& dpi) { return gdipGetDpiX(graphics, dpi); }

GpStatus gdipTransformPoints(GpGraphics graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace,
    PointF* points, int32_t count)
{
    cairo_matrix_t m;
    GpStatus status = spaceTransform(graphics, destSpace, srcSpace, points != nullptr, count, m);
    if (status != GpStatus::Ok)
        return status;
    // spaceTransform has already refused a null array and a count below 1. The arithmetic is done
    // in double and narrowed only when stored.
    for (int32_t i = 0; i < count; ++i) {
        double x = points[i].x, y = points[i].y;
        cairo_matrix_transform_point(&m, &x, &y);
        points[i] = { static_cast<float>(x), static_cast<float>(y) };
    }
    return GpStatus::Ok;
}

GpStatus gdipTransformPointsI(GpGraphics graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace,
    PointI* points, int32_t count)
{
    cairo_matrix_t m;
    GpStatus status = spaceTransform(graphics, destSpace, srcSpace, points != nullptr, count, m);
    if (status != GpStatus::Ok)
        return status;
    for (int32_t i = 0; i < count; ++i) {
        double x = points[i].x, y = points[i].y;
        cairo_matrix_transform_point(&m, &x, &y);
        // Clamping to 2.0e9 comes before rounding so that the result fits in 32 bits, whose
        // largest value is 2147483647. std::lround takes halves away from zero: 2.5 becomes 3 and
        // -2.5 becomes -3.
        points[i] = { static_cast<int32_t>(std::lround(std::clamp(x, -2.0e9, 2.0e9))),
            static_cast<int32_t>(std::lround(std::clamp(y, -2.0e9, 2.0e9))) };
    }
    return GpStatus::Ok;
}

GpStatus gdipGetNearestColor(GpGraphics graphics, Argb&)
{
    GpStatus status;
    // Only the status is wanted. The colour is left as the caller passed it, which is already the
    // answer.
    liveRecord(graphics, status);
    return status;
}

GpStatus gdipDrawLine(GpGraphics graphics, GpPen pen, float x1, float y1, float x2, float y2)
{
    // One stroke for every line drawing: the pen's caps, dashes and transform apply.
    const PointF points[2] { { x1, y1 }, { x2, y2 } };
    return gdipDrawLines(graphics, pen, points, 2);
}

GpStatus gdipDrawRectangle(GpGraphics graphics, GpPen pen, float x, float y, float width, float height)
{
    const RectF rect { x, y, width, height };
    return gdipDrawRectangles(graphics, pen, &rect, 1);
}

GpStatus gdipFillRectangle(GpGraphics graphics, GpBrush brush, float x, float y, float width, float height)
{
    // Comes before the argument checks so that trouble with the graphics object or its surface is
    // reported ahead of a bad brush or rectangle.
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    const BrushRecord* record = brushTable().find(brush);
    if (!record || !finite({ x, y, width, height }) || width < 0 || height < 0)
        return GpStatus::InvalidParameter;
    cairo_t* cr = target.cr();
    // A target can be Ok and still have nothing to draw on. The call then succeeds without
    // drawing, but bad arguments have already been refused.
    if (!cr)
        return GpStatus::Ok;
    target.useShapeSpace();
    setSourceArgb(cr, record->colour);
    // Snapping edges to pixels works only while the rectangle stays upright on the device. A
    // rotated or sheared one goes to Cairo as a path, as does an antialiased one, whose partly
    // covered edge pixels are wanted.
    if (target.antialiased() || !target.axisAligned()) {
        cairo_rectangle(
            cr, clampCoordinate(x), clampCoordinate(y), clampCoordinate(width), clampCoordinate(height));
        double x0 = 0, y0 = 0, xe = 0, ye = 0;
        // Asked before the fill, because cairo_fill consumes the path and would leave nothing to
        // measure.
        cairo_fill_extents(cr, &x0, &y0, &xe, &ye);
        cairo_fill(cr);
        target.drawn(x0, y0, xe, ye);
        return GpStatus::Ok;
    }
    // Aliased and upright: a device pixel is filled when its centre lies in
    // [left, right) x [top, bottom); its Cairo cell is i..i+1 with the centre at i+0.5.
    double left = x, top = y, right = static_cast<double>(x) + width,
           bottom = static_cast<double>(y) + height;
    // The far corner was summed in double: as floats, 16777216 + 1 gives 16777216 again, and a
    // rectangle one unit wide would vanish.
    cairo_matrix_transform_point(&target.shapeMatrix(), &left, &top);
    cairo_matrix_transform_point(&target.shapeMatrix(), &right, &bottom);
    // A mirroring transform exchanges the corners: a scale of -1 turns 2..5 into -2..-5. Unsorted,
    // the emptiness test below would drop the whole rectangle.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // Within the tolerance of geometric comparisons an edge on a centre holds it,
    // whatever rounding the transform added.
    left = clampCoordinate(std::ceil(left - centreOffset - snapTolerance));
    top = clampCoordinate(std::ceil(top - centreOffset - snapTolerance));
    // The same rounding as for the left edge gives an exclusive end. Device edges 0.5 and 3.5
    // become 0 and 3, filling pixels 0, 1 and 2, and a neighbour that starts at 3.5 begins at
    // pixel 3, with neither gap nor overlap.
    right = clampCoordinate(std::ceil(right - centreOffset - snapTolerance));
    bottom = clampCoordinate(std::ceil(bottom - centreOffset - snapTolerance));
    // A rectangle can have a size and still hold no centre: edges 0.6 and 1.4 both round to 1, so
    // nothing is filled.
    if (right <= left || bottom <= top)
        return GpStatus::Ok;
    // The edges are device pixels by now, so the transform must go or it would be applied twice.
    // On whole-number edges Cairo covers each pixel fully or not at all.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
    // As in the branch above, the bounds are in the coordinates the Cairo context has at this
    // moment, here device pixels.
    target.drawn(left, top, right, bottom);
    return GpStatus::Ok;
}

} // namespace plat
