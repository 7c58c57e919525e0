// The records behind the drawing API's handles, one table per kind with ids drawn
// from one counter, so an id is never reused and a stale, deleted or foreign id finds
// nothing. Internal to platform/draw: only the draw_*.cpp files include it. UI thread.
#pragma once

#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"

#include <cairo.h>
#include <memory>
#include <pango/pango.h>
#include <string>
#include <unordered_map>

namespace plat::draw {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

struct FontDescriptionDeleter {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;

struct GraphicsRecord {
    Hdc hdc = 0;
    GpSmoothingMode smoothingMode = GpSmoothingMode::Default;
};

struct PenRecord {
    Argb colour = 0;
    float width = 1; // as given, in `unit`
    GpUnit unit = GpUnit::World;
    float pixelWidth = 1; // what is stroked
};

struct BrushRecord {
    Argb colour = 0;
};

struct ImageRecord {
    CairoSurfacePtr surface; // our own copy of the decoded pixels, CAIRO_FORMAT_ARGB32
    int32_t width = 0;
    int32_t height = 0;
};

struct FontFamilyRecord {
    std::string name; // UTF-8, as asked for (an alias stays an alias: fontconfig maps it)
};

struct FontRecord {
    std::string family;
    float size = 0;
    int32_t style = 0;
    GpUnit unit = GpUnit::World;
    float pixelSize = 0; // the em size in pixels
    FontDescriptionPtr description;
};

uint32_t nextDrawId();

template <typename Id, typename Record> class HandleTable {
public:
    Id add(Record record)
    {
        uint32_t id = nextDrawId();
        m_records.emplace(id, std::move(record));
        return Id { id };
    }
    Record* find(Id id)
    {
        auto it = m_records.find(static_cast<uint32_t>(id));
        return it == m_records.end() ? nullptr : &it->second;
    }
    bool remove(Id id) { return m_records.erase(static_cast<uint32_t>(id)) == 1; }
    size_t size() const { return m_records.size(); }

private:
    std::unordered_map<uint32_t, Record> m_records;
};

HandleTable<GpGraphics, GraphicsRecord>& graphicsTable();
HandleTable<GpPen, PenRecord>& penTable();
HandleTable<GpBrush, BrushRecord>& brushTable();
HandleTable<GpImage, ImageRecord>& imageTable();
HandleTable<GpFontFamily, FontFamilyRecord>& fontFamilyTable();
HandleTable<GpFont, FontRecord>& fontTable();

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
