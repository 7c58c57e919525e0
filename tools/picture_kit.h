// What the asset generators draw and encode with: colours, a Cairo canvas and its
// owners, the few path shapes they all use, a fixed grain hash and the little-endian
// writers of icon and cursor files. Header-only: each generator is one program.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <numbers>
#include <png.h>
#include <vector>

namespace picture {

struct Rgb {
    double r;
    double g;
    double b;
};

constexpr Rgb hex(uint32_t rgb)
{
    return { ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0 };
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// A transparent ARGB32 picture and a context drawing on it.
struct Canvas {
    SurfacePtr surface;
    ContextPtr context;
    int width = 0;
    int height = 0;
    cairo_t* cr() const { return context.get(); }
};

inline Canvas makeCanvas(int width, int height)
{
    Canvas canvas;
    canvas.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    canvas.context.reset(cairo_create(canvas.surface.get()));
    canvas.width = width;
    canvas.height = height;
    cairo_set_antialias(canvas.cr(), CAIRO_ANTIALIAS_GRAY);
    return canvas;
}

inline void setColour(cairo_t* cr, Rgb colour, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

// A vertical gradient from `top` at y to `bottom` at y + h.
inline PatternPtr verticalGradient(
    double y, double h, Rgb top, Rgb bottom, double alphaTop = 1, double alphaBottom = 1)
{
    PatternPtr pattern(cairo_pattern_create_linear(0, y, 0, y + h));
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0, top.r, top.g, top.b, alphaTop);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 1, bottom.r, bottom.g, bottom.b, alphaBottom);
    return pattern;
}

// A rectangle with quarter-circle corners (a plain one for radius 0).
inline void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    if (radius <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -quarter, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, quarter);
    cairo_arc(cr, x + radius, y + h - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

// A fixed integer hash of a pixel position (and a seed, for independent layers): the
// grain is the same on every run and every machine.
inline uint32_t grainHash(uint32_t x, uint32_t y, uint32_t seed = 0)
{
    uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

using Bytes = std::vector<uint8_t>;

// libpng's write callback appending to a Bytes.
inline void appendPngData(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void putU16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void putU32(Bytes& out, uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

} // namespace picture
