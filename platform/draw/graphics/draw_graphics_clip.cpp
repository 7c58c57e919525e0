// Graphics objects' clip, saved states and containers; see draw_graphics.h. The clip
// is a region tree in device coordinates (pixel centres on integers), so it stays put
// when the world transform changes afterwards.
#include "platform/draw/geometry/draw_geometry_internal.h"
#include "platform/draw/graphics/draw_graphics.h"
#include "platform/draw/graphics/draw_registry.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cmath>

namespace plat {

using namespace draw;

namespace {

// Keeps a graphics object's clip, answers questions about it, and saves, nests and restores the
// object's settings. Areas arrive in world coordinates, go through the transform in force at that
// call and are merged into the record's clip; bounds go back through the inverse of the transform
// in force when they are asked for. Entering a container folds the current transform and clip into
// the record's container fields and starts afresh inside, so the user's clip and the containers'
// clip stay apart and meet in the effective clip. Saved states and containers share one stack per
// record. A dead or busy graphics object is reported ahead of bad arguments.
bool validMode(GpCombineMode mode)
{
    // The enumeration can carry whatever integer a caller cast into it, so the number itself is
    // tested before it reaches combineRegions.
    int32_t v = static_cast<int32_t>(mode);
    return v >= 0 && v <= 5;
}

bool finiteAll(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Combines a world-space area with the clip.
GpStatus combineClip(GpGraphics graphics, const RegionTree& world, GpCombineMode mode)
{
    // Filled in by liveRecord, and meaningful here only when it returns null: InvalidParameter for
    // a dead object, ObjectBusy while its device context is out.
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    if (!validMode(mode))
        return GpStatus::InvalidParameter;
    RegionTree device = transformRegion(world, worldToDevice(*record));
    // A null clip stands for the infinite region, so it is made explicit before combining;
    // excluding a rectangle from an unset clip then leaves everything outside that rectangle.
    record->clip = combineRegions(record->clip ? record->clip : regionInfinite(), device, mode);
    return GpStatus::Ok;
}

// Device -> world, or false when the transform has no inverse.
bool deviceToWorld(const GraphicsSettings& state, cairo_matrix_t& out)
{
    // On failure the caller is left with the forward transform in out, so out may be used only
    // after a true result.
    out = worldToDevice(state);
    if (!invertible(out))
        return false;
    cairo_matrix_invert(&out);
    return true;
}

// The user's clip (within the current container) in world coordinates.
RegionTree worldClip(const GraphicsRecord& record)
{
    cairo_matrix_t back;
    // The order matters: back is filled in by the last test, and the line below relies on it. A
    // transform without an inverse gives the infinite region here, whereas worldBoundsOf gives an
    // empty rectangle in that case.
    if (!record.clip || regionIsInfinite(record.clip) || !deviceToWorld(record, back))
        return regionInfinite();
    return transformRegion(record.clip, back);
}

// The size of what the graphics object draws on, in device pixels.
RectF surfaceRect(const GraphicsRecord& record)
{
    // A graphics object draws either on an image or on a device context. If its image has since
    // been deleted, the empty rectangle makes the visible clip empty rather than falling through
    // to a context that is 0.
    if (record.image != GpImage {}) {
        const ImageRecord* image = imageTable().find(record.image);
        if (!image)
            return {};
        return { 0, 0, static_cast<float>(image->width), static_cast<float>(image->height) };
    }
    if (const Surface* surface = dcSurface(record.hdc))
        return { 0, 0, static_cast<float>(surface->width()), static_cast<float>(surface->height()) };
    // A context with no surface behind it, such as the screen's, still has a size, which its
    // device capabilities give.
    return { 0, 0, static_cast<float>(getDeviceCaps(record.hdc, HORZRES)),
        static_cast<float>(getDeviceCaps(record.hdc, VERTRES)) };
}

// The clip within the surface, in device coordinates.
RegionTree visibleClip(const GraphicsRecord& record)
{
    // Unlike worldClip, this takes in the containers' clip as well as the surface's edges, and it
    // needs no inverse because both sides are already in device coordinates.
    return combineRegions(
        effectiveClip(record), regionFromRect(surfaceRect(record)), GpCombineMode::Intersect);
}

RectF worldBoundsOf(const GraphicsRecord& record, const RegionTree& device)
{
    cairo_matrix_t back;
    if (!deviceToWorld(record, back))
        return {};
    // The region is transformed before its bounds are taken; under a rotation, the bounds of
    // device bounds would come out larger than needed.
    return regionBounds(transformRegion(device, back));
}

// Smallest whole-number rectangle around f. The size comes from the rounded edges, not from
// rounding the width: x 0.5 and width 1.25 end at 1.75, so the result is x 0 and width 2, where
// rounding the width alone from 0 could fall short in other cases.
RectI outwards(const RectF& f)
{
    double x0 = std::floor(f.x), y0 = std::floor(f.y);
    double x1 = std::ceil(static_cast<double>(f.x) + f.width),
           y1 = std::ceil(static_cast<double>(f.y) + f.height);
    // Converting a double outside the int32 range is undefined, and an infinite clip has huge
    // bounds, so values are held to 2.0e9 either way, just inside the limit of 2147483647.
    auto clampInt = [](double v) { return static_cast<int32_t>(std::clamp(v, -2.0e9, 2.0e9)); };
    return { clampInt(x0), clampInt(y0), clampInt(x1 - x0), clampInt(y1 - y0) };
}

// Pushes the current settings and makes the outer transform and clip the container's own. A null
// srcToDst means no extra mapping, so inner world coordinates start out landing where the outer
// ones did.
GpStatus beginContainer(GpGraphics graphics, const cairo_matrix_t* srcToDst, GraphicsContainer& state)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    SavedGraphicsState saved;
    saved.id = nextDrawId();
    saved.container = true;
    // Copies only the GraphicsSettings part of the record; the surface it draws on and the stack
    // of saved states are not part of a saved state.
    saved.state = *record;
    // Inside, world coordinates go through the inner world transform, the source ->
    // destination map, then the outer world transform; the inner page transform
    // replaces the outer one.
    GraphicsSettings page = *record;
    cairo_matrix_init_identity(&page.world);
    cairo_matrix_t pageToDevice = worldToDevice(page); // page then containers
    cairo_matrix_t devicePage = pageToDevice;
    cairo_matrix_init_identity(&page.container);
    // With world and container both identity, worldToDevice yields the page transform alone, which
    // is what has to be undone.
    cairo_matrix_t pageOnly = worldToDevice(page);
    // Nothing in the record has changed yet, so a page scale of 0 fails here without leaving a
    // half-entered container on the stack.
    if (!invertible(pageOnly))
        return GpStatus::InvalidParameter;
    cairo_matrix_invert(&pageOnly);
    cairo_matrix_t inner = pageOnly; // undo the page transform
    cairo_matrix_t step;
    if (srcToDst) {
        cairo_matrix_multiply(&step, &inner, srcToDst);
        inner = step;
    }
    cairo_matrix_multiply(&step, &inner, &record->world);
    // cairo_matrix_multiply applies its first operand first, so the order is inverse page, source
    // map, outer world, then outer page and containers. With page scale 2, an outer translation of
    // 10 and no map, inner x 3 becomes 6 in page space, then 3, 13 and 26, the same as (3 + 10) *
    // 2 outside.
    cairo_matrix_multiply(&inner, &step, &devicePage);
    // Has to be taken before the container clip and the user's clip are overwritten below; it
    // carries the limits of all the enclosing containers inwards.
    RegionTree clip = effectiveClip(*record);
    record->saved.push_back(std::move(saved));
    record->container = inner;
    record->containerClip = clip;
    cairo_matrix_init_identity(&record->world);
    record->clip = nullptr;
    state = record->saved.back().id;
    return GpStatus::Ok;
}

// Puts back the settings stored under id. Ending a container demands an id that came from a
// container, while a plain restore accepts either kind.
GpStatus restoreTo(GpGraphics graphics, uint32_t id, bool container)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    auto it = std::find_if(
        record->saved.begin(), record->saved.end(), [&](const SavedGraphicsState& s) { return s.id == id; });
    if (it == record->saved.end() || (container && !it->container))
        return GpStatus::InvalidParameter;
    // Assigns through the base so that only the settings change and the stack survives; it must
    // come before the erase, which destroys the state being copied.
    static_cast<GraphicsSettings&>(*record) = it->state;
    // Drops the state itself and everything pushed after it, so an id works once and the ids of
    // states nested inside it stop working too.
    record->saved.erase(it, record->saved.end());
    return GpStatus::Ok;
}

// Scale and offset that carry src onto dst; src must have a non-zero width and height, which
// gdipBeginContainer checks. For src x 10, width 20 and dst x 100, width 40, the scale is 2 and
// the offset 80, so 10 goes to 100 and 30 to 140.
cairo_matrix_t rectMap(const RectF& dst, const RectF& src)
{
    cairo_matrix_t m;
    double sx = dst.width / static_cast<double>(src.width), sy = dst.height / static_cast<double>(src.height);
    cairo_matrix_init(&m, sx, 0, 0, sy, dst.x - src.x * sx, dst.y - src.y * sy);
    return m;
}

} // namespace

GpStatus gdipSetClipGraphics(GpGraphics graphics, GpGraphics source, GpCombineMode mode)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    GraphicsRecord* other = liveRecord(source, status);
    // The status for the source is dropped on purpose of the result: a source that is dead or busy
    // is a bad argument here, so ObjectBusy refers only to the target.
    if (!other)
        return GpStatus::InvalidParameter;
    if (!validMode(mode))
        return GpStatus::InvalidParameter;
    // The source's clip is already in device coordinates, containers included, so it is combined
    // as it stands and neither object's world transform is applied.
    RegionTree clip = effectiveClip(*other);
    record->clip = combineRegions(record->clip ? record->clip : regionInfinite(), clip, mode);
    return GpStatus::Ok;
}

GpStatus gdipSetClipPath(GpGraphics graphics, GpPath path, GpCombineMode mode)
{
    const PathData* data = pathData(path);
    if (!data) {
        // Without a path there is nothing to combine, but a dead or busy graphics object still
        // takes precedence over the bad path in the result.
        GpStatus status;
        return liveRecord(graphics, status) ? GpStatus::InvalidParameter : status;
    }
    return combineClip(graphics, regionFromPath(*data), mode);
}

GpStatus gdipSetClipRect(GpGraphics graphics, float x, float y, float width, float height, GpCombineMode mode)
{
    if (!finiteAll({ x, y, width, height })) {
        GpStatus status;
        return liveRecord(graphics, status) ? GpStatus::InvalidParameter : status;
    }
    return combineClip(graphics, regionFromRect({ x, y, width, height }), mode);
}

GpStatus gdipSetClipRectI(
    GpGraphics graphics, int32_t x, int32_t y, int32_t width, int32_t height, GpCombineMode mode)
{
    // Floats hold whole numbers exactly up to 16777216, so larger coordinates may be rounded.
    return gdipSetClipRect(graphics, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
        static_cast<float>(height), mode);
}

GpStatus gdipSetClipRegion(GpGraphics graphics, GpRegion region, GpCombineMode mode)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree) {
        GpStatus status;
        return liveRecord(graphics, status) ? GpStatus::InvalidParameter : status;
    }
    return combineClip(graphics, tree, mode);
}

GpStatus gdipSetClipHrgn(GpGraphics graphics, Hgdiobj hrgn, GpCombineMode)
{
    GpStatus status;
    if (!liveRecord(graphics, status))
        return status;
    return hrgn == 0 ? GpStatus::InvalidParameter : GpStatus::NotImplemented;
}

GpStatus gdipResetClip(GpGraphics graphics)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    // Clears only the user's clip; inside a container the containers' clip still applies.
    record->clip = nullptr;
    return GpStatus::Ok;
}

GpStatus gdipTranslateClip(GpGraphics graphics, float dx, float dy)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    if (!finiteAll({ dx, dy }))
        return GpStatus::InvalidParameter;
    // An infinite clip is the same wherever it is moved, so it stays null.
    if (!record->clip)
        return GpStatus::Ok;
    double ddx = dx, ddy = dy;
    cairo_matrix_t toDevice = worldToDevice(*record);
    // The distance form ignores the transform's translation, as an offset must: under a world
    // scale of 2 with pixel units, dx 5 moves the clip by 10 device pixels.
    cairo_matrix_transform_distance(&toDevice, &ddx, &ddy);
    cairo_matrix_t shift;
    cairo_matrix_init_translate(&shift, ddx, ddy);
    record->clip = transformRegion(record->clip, shift);
    return GpStatus::Ok;
}

GpStatus gdipTranslateClipI(GpGraphics graphics, int32_t dx, int32_t dy)
{
    return gdipTranslateClip(graphics, static_cast<float>(dx), static_cast<float>(dy));
}

GpStatus gdipGetClip(GpGraphics graphics, GpRegion region)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    if (!setRegionTree(region, worldClip(*record)))
        return GpStatus::InvalidParameter;
    return GpStatus::Ok;
}

GpStatus gdipGetClipBounds(GpGraphics graphics, RectF& rect)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    // Covers the user's clip alone, without the containers' clip or the surface's edges;
    // gdipGetVisibleClipBounds includes both.
    rect = regionBounds(worldClip(*record));
    return GpStatus::Ok;
}

GpStatus gdipGetClipBoundsI(GpGraphics graphics, RectI& rect)
{
    RectF f;
    GpStatus status = gdipGetClipBounds(graphics, f);
    if (status == GpStatus::Ok)
        rect = outwards(f);
    return status;
}

GpStatus gdipGetVisibleClipBounds(GpGraphics graphics, RectF& rect)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    rect = worldBoundsOf(*record, visibleClip(*record));
    return GpStatus::Ok;
}

GpStatus gdipGetVisibleClipBoundsI(GpGraphics graphics, RectI& rect)
{
    RectF f;
    GpStatus status = gdipGetVisibleClipBounds(graphics, f);
    if (status == GpStatus::Ok)
        rect = outwards(f);
    return status;
}

GpStatus gdipIsClipEmpty(GpGraphics graphics, bool& result)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    result = regionIsEmpty(effectiveClip(*record));
    return GpStatus::Ok;
}

GpStatus gdipIsVisibleClipEmpty(GpGraphics graphics, bool& result)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    result = regionIsEmpty(visibleClip(*record));
    return GpStatus::Ok;
}

GpStatus gdipIsVisiblePoint(GpGraphics graphics, float x, float y, bool& result)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    if (!finiteAll({ x, y }))
        return GpStatus::InvalidParameter;
    double px = x, py = y;
    cairo_matrix_t toDevice = worldToDevice(*record);
    // The point is taken to device space rather than the clip to world space, so the test needs no
    // inverse transform.
    cairo_matrix_transform_point(&toDevice, &px, &py);
    result = regionHoldsPoint(visibleClip(*record), px, py);
    return GpStatus::Ok;
}

GpStatus gdipIsVisiblePointI(GpGraphics graphics, int32_t x, int32_t y, bool& result)
{
    return gdipIsVisiblePoint(graphics, static_cast<float>(x), static_cast<float>(y), result);
}

GpStatus gdipIsVisibleRect(GpGraphics graphics, float x, float y, float width, float height, bool& result)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    if (!finiteAll({ x, y, width, height }))
        return GpStatus::InvalidParameter;
    // The rectangle becomes a region before it is transformed, so under rotation its true outline
    // is tested and not its bounding box. Any non-empty overlap counts as visible.
    RegionTree rect = transformRegion(regionFromRect({ x, y, width, height }), worldToDevice(*record));
    result = !regionIsEmpty(combineRegions(visibleClip(*record), rect, GpCombineMode::Intersect));
    return GpStatus::Ok;
}

GpStatus gdipIsVisibleRectI(
    GpGraphics graphics, int32_t x, int32_t y, int32_t width, int32_t height, bool& result)
{
    return gdipIsVisibleRect(graphics, static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(width), static_cast<float>(height), result);
}

GpStatus gdipSaveGraphics(GpGraphics graphics, GraphicsState& state)
{
    GpStatus status;
    GraphicsRecord* record = liveRecord(graphics, status);
    if (!record)
        return status;
    SavedGraphicsState saved;
    // Ids come from the counter shared by all drawing objects, so a state's id cannot match that
    // of another state or of a container, even on another graphics object.
    saved.id = nextDrawId();
    saved.state = *record;
    record->saved.push_back(std::move(saved));
    state = record->saved.back().id;
    return GpStatus::Ok;
}

GpStatus gdipRestoreGraphics(GpGraphics graphics, GraphicsState state)
{
    return restoreTo(graphics, state, false);
}

GpStatus gdipBeginContainer(
    GpGraphics graphics, const RectF& dstRect, const RectF& srcRect, GpUnit unit, GraphicsContainer& state)
{
    GpStatus status;
    if (!liveRecord(graphics, status))
        return status;
    // The source size is a divisor in rectMap, hence the zero checks. World has to be named
    // because pixelsPerUnit gives 1 for it; the last test catches values outside the enumeration,
    // for which it gives 0.
    if (!finiteAll({ dstRect.x, dstRect.y, dstRect.width, dstRect.height, srcRect.x, srcRect.y, srcRect.width,
            srcRect.height })
        || srcRect.width == 0 || srcRect.height == 0 || unit == GpUnit::World || unit == GpUnit::Display
        || pixelsPerUnit(unit) == 0)
        return GpStatus::InvalidParameter;
    cairo_matrix_t map = rectMap(dstRect, srcRect);
    // A destination of zero width or height passes the checks above but gives a scale of 0, which
    // flattens the container and cannot be undone.
    if (!invertible(map))
        return GpStatus::InvalidParameter;
    return beginContainer(graphics, &map, state);
}

GpStatus gdipBeginContainerI(
    GpGraphics graphics, const RectI& dstRect, const RectI& srcRect, GpUnit unit, GraphicsContainer& state)
{
    auto f = [](const RectI& r) {
        return RectF { static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
            static_cast<float>(r.height) };
    };
    return gdipBeginContainer(graphics, f(dstRect), f(srcRect), unit, state);
}

GpStatus gdipBeginContainer2(GpGraphics graphics, GraphicsContainer& state)
{
    return beginContainer(graphics, nullptr, state);
}

GpStatus gdipEndContainer(GpGraphics graphics, GraphicsContainer state)
{
    return restoreTo(graphics, state, true);
}

GpStatus gdipComment(GpGraphics graphics, uint32_t size, const uint8_t* data)
{
    GpStatus status;
    if (!liveRecord(graphics, status))
        return status;
    // A null pointer is fine for an empty comment; otherwise the data is only checked for presence
    // and neither read nor kept.
    if (size > 0 && !data)
        return GpStatus::InvalidParameter;
    return GpStatus::Ok;
}

} // namespace plat
