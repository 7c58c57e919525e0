// The graphics objects' records and the drawing target every drawing call draws
// through; the other kinds' records are in the draw_*_records.h headers it includes.
// Internal to platform/draw: only the draw_*.cpp files include it. UI thread.
#pragma once

#include "platform/core/handles.h"
#include "platform/draw/draw_handle_table.h"
#include "platform/draw/draw_image_records.h"
#include "platform/draw/draw_pen_records.h"
#include "platform/draw/draw_status.h"
#include "platform/draw/draw_text_records.h"

#include <cairo.h>

namespace plat::draw {

struct GraphicsRecord {
    Hdc hdc = 0;
    GpSmoothingMode smoothingMode = GpSmoothingMode::Default;
};

HandleTable<GpGraphics, GraphicsRecord>& graphicsTable();

// Pixels per unit for pens and fonts; 0 for units that measure nothing here
// (Display, and values outside the enumeration).
float pixelsPerUnit(GpUnit unit);

// Where a graphics object draws: a Cairo context on its device context's current
// surface, set up for its smoothing mode. `cr` is null when there is nothing to draw
// on (the screen context); `status` is not Ok for a dead graphics object or context.
class DrawTarget {
public:
    explicit DrawTarget(GpGraphics graphics);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    GpStatus status() const { return m_status; }
    cairo_t* cr() const { return m_cr; }
    bool antialiased() const { return m_antialiased; }
    // Tells the window system which pixels changed (a window context shows them);
    // the rectangle is in Cairo device coordinates and is rounded outwards.
    void drawn(double x0, double y0, double x1, double y1);

private:
    GpStatus m_status = GpStatus::Ok;
    Hdc m_hdc = 0;
    cairo_t* m_cr = nullptr;
    bool m_antialiased = false;
};

// Sets the Cairo source to a non-premultiplied ARGB colour.
void setSourceArgb(cairo_t* cr, Argb colour);

} // namespace plat::draw
