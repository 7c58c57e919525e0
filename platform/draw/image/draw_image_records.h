// The records behind images (see draw_registry.h for the tables' rules). Internal to
// platform/draw. Drawing reads only surface, width and height: the current frame.
#pragma once

#include "platform/draw/draw_status.h"
#include "platform/draw/graphics/draw_handle_table.h"
#include "platform/draw/image/draw_image_types.h"

#include <cairo.h>
#include <memory>
#include <span>
#include <vector>

namespace plat::draw {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

// A property item as the image keeps it; the value's numbers in native byte order.
struct ImageProperty {
    uint32_t id = 0;
    uint16_t type = 0;
    std::vector<uint8_t> value;
};

struct ImageSaveSession; // a multi-frame save in progress (draw_image_encode.cpp)

struct ImageRecord {
    // The current frame, CAIRO_FORMAT_ARGB32, our own copy of the decoded pixels: a
    // second reference to frames[activeFrame] when there are frames.
    CairoSurfacePtr surface;
    int32_t width = 0;
    int32_t height = 0;

    // Every frame of a multi-frame picture (GIF time, TIFF pages), or empty: then the
    // surface is the one frame.
    std::vector<CairoSurfacePtr> frames;
    uint32_t activeFrame = 0;
    Guid frameDimension = FrameDimensionPage;

    Guid rawFormat = ImageFormatMemoryBMP;
    PixelFormat pixelFormat = PixelFormat32bppARGB;
    uint32_t colourSpaceFlags = ImageFlagsColorSpaceRGB;
    bool fromFile = false; // decoded from encoded bytes: real pixel size, read-only
    bool hasAlpha = false; // the file has an alpha channel or a transparent colour
    bool realDpi = false; // the file gave its resolution
    float dpiX = 96;
    float dpiY = 96;
    std::vector<uint32_t> palette; // non-premultiplied ARGB; empty for no palette
    uint32_t paletteFlags = 0;
    std::vector<ImageProperty> properties;
    std::shared_ptr<ImageSaveSession> saveSession;
};

HandleTable<GpImage, ImageRecord>& imageTable();

// A new ARGB32 surface holding the premultiplied native ARGB words (width * height,
// row-major); null when it cannot be made or the count is wrong.
CairoSurfacePtr surfaceOfPixels(int32_t width, int32_t height, std::span<const uint32_t> pixels);
// The surface's pixels as premultiplied native ARGB words, row-major, no padding.
std::vector<uint32_t> pixelsOfSurface(cairo_surface_t* surface);

// A new reference to the surface (both then own one).
inline CairoSurfacePtr shareSurface(cairo_surface_t* surface)
{
    return CairoSurfacePtr(cairo_surface_reference(surface));
}

} // namespace plat::draw
