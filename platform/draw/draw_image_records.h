// The records behind images (see draw_registry.h for the tables' rules). Internal to
// platform/draw.
#pragma once

#include "platform/draw/draw_handle_table.h"
#include "platform/draw/draw_status.h"

#include <cairo.h>
#include <memory>

namespace plat::draw {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

struct ImageRecord {
    CairoSurfacePtr surface; // our own copy of the decoded pixels, CAIRO_FORMAT_ARGB32
    int32_t width = 0;
    int32_t height = 0;
};

HandleTable<GpImage, ImageRecord>& imageTable();

} // namespace plat::draw
