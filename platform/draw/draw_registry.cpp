// The handle tables and the drawing target shared by the draw_*.cpp files; see
// draw_registry.h.
#include "platform/draw/draw_registry.h"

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
    static HandleTable<GpGraphics, GraphicsRecord> table;
    return table;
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

DrawTarget::DrawTarget(GpGraphics graphics)
{
    GraphicsRecord* record = graphicsTable().find(graphics);
    if (!record) {
        m_status = GpStatus::InvalidParameter;
        return;
    }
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
    m_cr = cairo_create(surface->cairo());
    switch (record->smoothingMode) {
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
    cairo_set_antialias(m_cr, m_antialiased ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
}

DrawTarget::~DrawTarget()
{
    if (!m_cr)
        return;
    cairo_surface_flush(cairo_get_target(m_cr));
    cairo_destroy(m_cr);
}

void DrawTarget::drawn(double x0, double y0, double x1, double y1)
{
    if (!m_cr || !(x1 > x0) || !(y1 > y0))
        return;
    // Stay well inside int32 whatever the caller's coordinates were.
    auto clampInt = [](double v) { return static_cast<int32_t>(std::fmax(-1e9, std::fmin(1e9, v))); };
    Rect rect { clampInt(std::floor(x0)), clampInt(std::floor(y0)), clampInt(std::ceil(x1)),
        clampInt(std::ceil(y1)) };
    notifyDcDrawn(m_hdc, rect);
}

void setSourceArgb(cairo_t* cr, Argb colour)
{
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
        (colour & 0xFF) / 255.0, ((colour >> 24) & 0xFF) / 255.0);
}

} // namespace plat::draw
