// The graphics objects' records and the drawing target every drawing call draws
// through; the other kinds' records are in the draw_*_records.h headers it includes.
// Internal to platform/draw: only the draw_*.cpp files include it. UI thread.
#pragma once

#include "platform/core/handles.h"
#include "platform/draw/draw_status.h"
#include "platform/draw/geometry/draw_geometry_internal.h"
#include "platform/draw/graphics/draw_handle_table.h"
#include "platform/draw/image/draw_image_records.h"
#include "platform/draw/shapes/draw_pen_records.h"
#include "platform/draw/text/draw_text_records.h"

#include <cairo.h>
#include <vector>

namespace plat::draw {

// A graphics object's settings, saved and restored whole by gdipSaveGraphics and the
// containers. GDI+'s enumerations are kept as their integer values (see
// draw_graphics.h for the enumerations).
struct GraphicsSettings {
    GpSmoothingMode smoothingMode = GpSmoothingMode::Default;
    int32_t compositingMode = 0; // GpCompositingMode
    int32_t compositingQuality = 0; // GpCompositingQuality
    int32_t interpolationMode = 0; // GpInterpolationMode
    int32_t pixelOffsetMode = 0; // GpPixelOffsetMode
    int32_t textRenderingHint = 0; // GpTextRenderingHint
    uint32_t textContrast = 4;
    int32_t renderingOriginX = 0;
    int32_t renderingOriginY = 0;
    cairo_matrix_t world { 1, 0, 0, 1, 0, 0 }; // world -> page
    GpUnit pageUnit = GpUnit::Display;
    float pageScale = 1;
    // The transform and clip of the containers around the current one (device
    // coordinates, pixel centres on integers): identity and infinite outside any.
    cairo_matrix_t container { 1, 0, 0, 1, 0, 0 };
    RegionTree containerClip;
    RegionTree clip; // device coordinates; null: infinite
};

struct SavedGraphicsState {
    uint32_t id = 0;
    bool container = false;
    GraphicsSettings state;
};

struct GraphicsRecord : GraphicsSettings {
    Hdc hdc = 0; // the context drawn on, or 0 for an image's graphics
    GpImage image {}; // the image drawn on (gdipGetImageGraphicsContext)
    Hwnd window = 0; // set when the graphics object owns hdc (made from a window)
    bool dcOut = false; // between gdipGetDC and gdipReleaseDC: every call is ObjectBusy
    std::vector<SavedGraphicsState> saved;
};

HandleTable<GpGraphics, GraphicsRecord>& graphicsTable();
// The record of a graphics object that takes calls: null with InvalidParameter for a
// dead one, ObjectBusy while its device context is out.
GraphicsRecord* liveRecord(GpGraphics graphics, GpStatus& status);

// Pixels per unit for pens and fonts; 0 for units that measure nothing here
// (Display, and values outside the enumeration).
float pixelsPerUnit(GpUnit unit);

// The filter every image drawing samples with under the graphics object's interpolation
// mode: nearest neighbour for NearestNeighbor, bilinear for every other mode.
cairo_filter_t imageFilter(const GraphicsSettings& state);

// The graphics object's world -> device transform (container, page and world
// transforms), in device coordinates with pixel centres on integers.
cairo_matrix_t worldToDevice(const GraphicsSettings& state);
// The clip in device coordinates, containers' clips included; null: infinite.
RegionTree effectiveClip(const GraphicsSettings& state);

// Where a graphics object draws: a Cairo context on its device context's current
// surface (or its image's), clipped to the graphics object's clip, with its
// compositing mode as the operator and its smoothing mode as the antialiasing.
// The context's transform starts as the edge space: world coordinates where
// (0, 0, w, h) are the edges of pixels 0..w-1 (what images and text use). Shapes
// call useShapeSpace() to have pixel centres where the pixel offset mode puts them
// (on integers by default). `cr` is null when there is nothing to draw on (the
// screen context); `status` is not Ok for a dead graphics object or context
// (InvalidParameter, Win32Error) or one whose device context is out (ObjectBusy).
class DrawTarget {
public:
    explicit DrawTarget(GpGraphics graphics);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    GpStatus status() const { return m_status; }
    cairo_t* cr() const { return m_cr; }
    bool antialiased() const { return m_antialiased; }
    // Sets the context's transform to the shape space or back to the edge space.
    void useShapeSpace();
    void useEdgeSpace();
    // World -> Cairo device transforms of the two spaces.
    const cairo_matrix_t& shapeMatrix() const { return m_shapeMatrix; }
    const cairo_matrix_t& edgeMatrix() const { return m_edgeMatrix; }
    // True when the world transform keeps rectangles axis-aligned (no rotation or
    // shear), so shapes may snap to whole pixels in device space.
    bool axisAligned() const { return m_axisAligned; }
    // The graphics object's settings, as they were when the target was made.
    const GraphicsSettings& state() const { return m_state; }
    // Tells the window system which pixels changed (a window context shows them);
    // the rectangle is in the context's current user space and is transformed to
    // device space and rounded outwards.
    void drawn(double x0, double y0, double x1, double y1);

private:
    GpStatus m_status = GpStatus::Ok;
    Hdc m_hdc = 0;
    cairo_t* m_cr = nullptr;
    bool m_antialiased = false;
    bool m_axisAligned = true;
    cairo_matrix_t m_shapeMatrix { 1, 0, 0, 1, 0.5, 0.5 };
    cairo_matrix_t m_edgeMatrix { 1, 0, 0, 1, 0, 0 };
    GraphicsSettings m_state;
};

// Sets the Cairo source to a non-premultiplied ARGB colour.
void setSourceArgb(cairo_t* cr, Argb colour);

} // namespace plat::draw
