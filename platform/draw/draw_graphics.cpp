// Graphics objects, lines and rectangles over Cairo; see draw_graphics.h. GDI+
// coordinates put pixel centres on integers, Cairo's on halves: a stroke path moves
// by +0.5 into Cairo, an aliased fill snaps to the pixels whose centres it holds.
#include "platform/draw/draw_graphics.h"

#include "platform/draw/draw_registry.h"
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace plat {

using namespace draw;

namespace {

constexpr double centreOffset = 0.5;
// Cairo keeps coordinates in 24.8 fixed point; fills are clamped well inside it.
constexpr double coordinateLimit = 4.0e6;

std::unordered_set<uint32_t>& startupTokens()
{
    static std::unordered_set<uint32_t> tokens;
    return tokens;
}

bool finite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

double clampCoordinate(double v) { return std::clamp(v, -coordinateLimit, coordinateLimit); }

} // namespace

GpStatus gdiplusStartup(uint32_t& token, uint32_t version)
{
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
    if (hdc == 0 || getDeviceCaps(hdc, BITSPIXEL) == 0)
        return GpStatus::InvalidParameter;
    out = graphicsTable().add(GraphicsRecord { hdc, GpSmoothingMode::Default });
    return GpStatus::Ok;
}

GpStatus gdipDeleteGraphics(GpGraphics graphics)
{
    return graphicsTable().remove(graphics) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipSetSmoothingMode(GpGraphics graphics, GpSmoothingMode mode)
{
    GraphicsRecord* record = graphicsTable().find(graphics);
    int32_t value = static_cast<int32_t>(mode);
    if (!record || value < static_cast<int32_t>(GpSmoothingMode::Default)
        || value > static_cast<int32_t>(GpSmoothingMode::AntiAlias8x8))
        return GpStatus::InvalidParameter;
    record->smoothingMode = mode;
    return GpStatus::Ok;
}

GpStatus gdipGetSmoothingMode(GpGraphics graphics, GpSmoothingMode& mode)
{
    GraphicsRecord* record = graphicsTable().find(graphics);
    if (!record)
        return GpStatus::InvalidParameter;
    mode = record->smoothingMode;
    return GpStatus::Ok;
}

GpStatus gdipDrawLine(GpGraphics graphics, GpPen pen, float x1, float y1, float x2, float y2)
{
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    const PenRecord* record = penTable().find(pen);
    if (!record || !finite({ x1, y1, x2, y2 }))
        return GpStatus::InvalidParameter;
    cairo_t* cr = target.cr();
    if (!cr)
        return GpStatus::Ok;
    setSourceArgb(cr, record->colour);
    cairo_set_line_width(cr, record->pixelWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    double ax = x1 + centreOffset, ay = y1 + centreOffset;
    double bx = x2 + centreOffset, by = y2 + centreOffset;
    if (!target.antialiased()) {
        // Aliased lines include both end pixels: each end reaches half a pixel on
        // along the line, to the edge of the end pixel, whatever the pen's width.
        double dx = bx - ax, dy = by - ay;
        double length = std::hypot(dx, dy);
        if (length > 0) {
            dx /= length;
            dy /= length;
        } else {
            dx = 1;
            dy = 0;
        }
        ax -= dx * centreOffset;
        ay -= dy * centreOffset;
        bx += dx * centreOffset;
        by += dy * centreOffset;
    }
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    double x0 = 0, y0 = 0, xe = 0, ye = 0;
    cairo_stroke_extents(cr, &x0, &y0, &xe, &ye);
    cairo_stroke(cr);
    target.drawn(x0, y0, xe, ye);
    return GpStatus::Ok;
}

GpStatus gdipDrawRectangle(GpGraphics graphics, GpPen pen, float x, float y, float width, float height)
{
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    const PenRecord* record = penTable().find(pen);
    if (!record || !finite({ x, y, width, height }) || width < 0 || height < 0)
        return GpStatus::InvalidParameter;
    cairo_t* cr = target.cr();
    if (!cr)
        return GpStatus::Ok;
    setSourceArgb(cr, record->colour);
    cairo_set_line_width(cr, record->pixelWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(cr, clampCoordinate(x + centreOffset), clampCoordinate(y + centreOffset),
        clampCoordinate(width), clampCoordinate(height));
    double x0 = 0, y0 = 0, xe = 0, ye = 0;
    cairo_stroke_extents(cr, &x0, &y0, &xe, &ye);
    cairo_stroke(cr);
    target.drawn(x0, y0, xe, ye);
    return GpStatus::Ok;
}

GpStatus gdipFillRectangle(GpGraphics graphics, GpBrush brush, float x, float y, float width, float height)
{
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    const BrushRecord* record = brushTable().find(brush);
    if (!record || !finite({ x, y, width, height }) || width < 0 || height < 0)
        return GpStatus::InvalidParameter;
    cairo_t* cr = target.cr();
    if (!cr)
        return GpStatus::Ok;
    double left, top, right, bottom;
    if (target.antialiased()) {
        left = x + centreOffset;
        top = y + centreOffset;
        right = left + static_cast<double>(width);
        bottom = top + static_cast<double>(height);
    } else {
        // Pixel i is filled when x <= i < x + width; its Cairo cell is i..i+1.
        left = std::ceil(static_cast<double>(x));
        top = std::ceil(static_cast<double>(y));
        right = std::ceil(static_cast<double>(x) + width);
        bottom = std::ceil(static_cast<double>(y) + height);
    }
    left = clampCoordinate(left);
    top = clampCoordinate(top);
    right = clampCoordinate(right);
    bottom = clampCoordinate(bottom);
    if (right <= left || bottom <= top)
        return GpStatus::Ok;
    setSourceArgb(cr, record->colour);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
    target.drawn(left, top, right, bottom);
    return GpStatus::Ok;
}

} // namespace plat
