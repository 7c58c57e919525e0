// The handle tables and the drawing target shared by the draw_*.cpp files; see
// draw_registry.h.
#include "platform/draw/graphics/draw_registry.h"

#include "platform/core/process_state.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/surface.h"

#include <cmath>

namespace plat::draw {

uint32_t nextDrawId()
{
    // One counter for every kind: an id of one kind never names an object of another.
    static uint32_t next = 0x00D70000;
    return ++next;
}

HandleTable<GpGraphics, GraphicsRecord>& graphicsTable()
{
    static ProcessState<HandleTable<GpGraphics, GraphicsRecord>> table;
    return table.get();
}

float pixelsPerUnit(GpUnit unit)
{
    switch (unit) {
    case GpUnit::World:
    case GpUnit::Pixel:
        return 1.0f;
    case GpUnit::Point:
        return 96.0f / 72.0f;
    case GpUnit::Inch:
        return 96.0f;
    case GpUnit::Document:
        return 96.0f / 300.0f;
    case GpUnit::Millimeter:
        return 96.0f / 25.4f;
    case GpUnit::Display:
        break;
    }
    return 0.0f;
}

cairo_filter_t imageFilter(const GraphicsSettings& state)
{
    constexpr int32_t interpolationNearestNeighbor = 5;
    return state.interpolationMode == interpolationNearestNeighbor ? CAIRO_FILTER_NEAREST
                                                                   : CAIRO_FILTER_BILINEAR;
}

cairo_matrix_t worldToDevice(const GraphicsSettings& state)
{
    // In double, so that 0.75 of a 4/3-pixel point is one pixel exactly.
    double perUnit = 1.0;
    switch (state.pageUnit) {
    case GpUnit::Point:
        perUnit = 96.0 / 72.0;
        break;
    case GpUnit::Inch:
        perUnit = 96.0;
        break;
    case GpUnit::Document:
        perUnit = 96.0 / 300.0;
        break;
    case GpUnit::Millimeter:
        perUnit = 96.0 / 25.4;
        break;
    default:
        break;
    }
    double scale = perUnit * state.pageScale;
    cairo_matrix_t page;
    cairo_matrix_init_scale(&page, scale, scale);
    // cairo_matrix_multiply(r, a, b) applies a first: world, then page, then the
    // containers'.
    cairo_matrix_t worldPage, out;
    cairo_matrix_multiply(&worldPage, &state.world, &page);
    cairo_matrix_multiply(&out, &worldPage, &state.container);
    return out;
}

RegionTree effectiveClip(const GraphicsSettings& state)
{
    return combineRegions(
        state.containerClip ? state.containerClip : regionInfinite(), state.clip, GpCombineMode::Intersect);
}

DrawTarget::DrawTarget(GpGraphics graphics)
{
    GraphicsRecord* record = graphicsTable().find(graphics);
    if (!record) {
        m_status = GpStatus::InvalidParameter;
        return;
    }
    if (record->dcOut) {
        m_status = GpStatus::ObjectBusy;
        return;
    }
    m_state = *record;
    cairo_surface_t* target = nullptr;
    if (record->image != GpImage {}) {
        ImageRecord* image = imageTable().find(record->image);
        if (!image || !image->surface) {
            m_status = GpStatus::InvalidParameter;
            return;
        }
        target = image->surface.get();
    } else {
        m_hdc = record->hdc;
        // Every live context reports its colour depth; a dead one reports 0.
        if (getDeviceCaps(m_hdc, BITSPIXEL) == 0) {
            m_status = GpStatus::Win32Error;
            return;
        }
        // The surface is looked up at every call: the context may have another bitmap
        // selected since the graphics object was made.
        Surface* surface = dcSurface(m_hdc);
        if (!surface)
            return;
        target = surface->cairo();
    }
    m_cr = cairo_create(target);
    switch (m_state.smoothingMode) {
    case GpSmoothingMode::HighQuality:
    case GpSmoothingMode::AntiAlias:
    case GpSmoothingMode::AntiAlias8x4:
    case GpSmoothingMode::AntiAlias8x8:
        m_antialiased = true;
        break;
    default:
        m_antialiased = false;
        break;
    }
    RegionTree clip = effectiveClip(m_state);
    if (!regionIsInfinite(clip)) {
        // The clip's device coordinates put pixel centres on integers, Cairo's on
        // halves; the clip covers whole pixels.
        cairo_translate(m_cr, 0.5, 0.5);
        appendRegionTree(m_cr, clip);
        cairo_identity_matrix(m_cr);
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(m_cr);
    }
    cairo_set_antialias(m_cr, m_antialiased ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    if (m_state.compositingMode == 1)
        cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    m_edgeMatrix = worldToDevice(m_state);
    m_axisAligned = m_edgeMatrix.xy == 0 && m_edgeMatrix.yx == 0;
    // Half and HighQuality put pixel centres on halves, as Cairo does.
    bool halfOffset = m_state.pixelOffsetMode == 2 || m_state.pixelOffsetMode == 4;
    cairo_matrix_t offset;
    cairo_matrix_init_translate(&offset, halfOffset ? 0.0 : 0.5, halfOffset ? 0.0 : 0.5);
    cairo_matrix_multiply(&m_shapeMatrix, &m_edgeMatrix, &offset);
    cairo_set_matrix(m_cr, &m_edgeMatrix);
}

DrawTarget::~DrawTarget()
{
    if (!m_cr)
        return;
    cairo_surface_flush(cairo_get_target(m_cr));
    cairo_destroy(m_cr);
}

void DrawTarget::useShapeSpace()
{
    if (m_cr)
        cairo_set_matrix(m_cr, &m_shapeMatrix);
}

void DrawTarget::useEdgeSpace()
{
    if (m_cr)
        cairo_set_matrix(m_cr, &m_edgeMatrix);
}

void DrawTarget::drawn(double x0, double y0, double x1, double y1)
{
    if (!m_cr || m_hdc == 0 || !(x1 > x0) || !(y1 > y0))
        return;
    double xs[4] = { x0, x1, x1, x0 }, ys[4] = { y0, y0, y1, y1 };
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(m_cr, &xs[i], &ys[i]);
        left = std::fmin(left, xs[i]);
        top = std::fmin(top, ys[i]);
        right = std::fmax(right, xs[i]);
        bottom = std::fmax(bottom, ys[i]);
    }
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return;
    // Stay well inside int32 whatever the caller's coordinates were.
    auto clampInt = [](double v) { return static_cast<int32_t>(std::fmax(-1e9, std::fmin(1e9, v))); };
    Rect rect { clampInt(std::floor(left)), clampInt(std::floor(top)), clampInt(std::ceil(right)),
        clampInt(std::ceil(bottom)) };
    notifyDcDrawn(m_hdc, rect);
}

void setSourceArgb(cairo_t* cr, Argb colour)
{
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
        (colour & 0xFF) / 255.0, ((colour >> 24) & 0xFF) / 255.0);
}

} // namespace plat::draw
