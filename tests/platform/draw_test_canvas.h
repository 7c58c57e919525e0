// A memory device context with a bitmap of known colour for the drawing-API tests,
// pixel reading, and PNG bytes made with Cairo for the image tests.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface.h"

#include <cairo.h>
#include <cstdint>
#include <vector>

namespace plattest {

// Pixels are compared as 0x00RRGGBB.
struct DrawCanvas {
    plat::Hdc dc = 0;
    plat::Hbitmap bitmap = 0;
    plat::Hgdiobj previous = 0;
    int32_t width = 0;
    int32_t height = 0;

    DrawCanvas(int32_t w, int32_t h, uint32_t rgb = 0)
        : width(w)
        , height(h)
    {
        plat::Hdc screen = plat::getDc(0);
        dc = plat::createCompatibleDc(screen);
        bitmap = plat::createCompatibleBitmap(screen, w, h);
        plat::releaseDc(0, screen);
        previous = plat::selectObject(dc, bitmap);
        fill(rgb);
    }
    ~DrawCanvas()
    {
        plat::selectObject(dc, previous);
        plat::deleteObject(bitmap);
        plat::deleteDc(dc);
    }
    DrawCanvas(const DrawCanvas&) = delete;
    DrawCanvas& operator=(const DrawCanvas&) = delete;

    plat::Surface& surface() const { return *plat::bitmapSurface(bitmap); }
    void fill(uint32_t rgb)
    {
        surface().beginAccess();
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                surface().row(y)[x] = rgb;
        surface().endAccess();
    }
    uint32_t pixel(int32_t x, int32_t y) const
    {
        surface().beginAccess();
        return surface().row(y)[x] & 0xFFFFFFu;
    }
};

inline int32_t redOf(uint32_t rgb) { return static_cast<int32_t>((rgb >> 16) & 0xFF); }
inline int32_t greenOf(uint32_t rgb) { return static_cast<int32_t>((rgb >> 8) & 0xFF); }
inline int32_t blueOf(uint32_t rgb) { return static_cast<int32_t>(rgb & 0xFF); }

// PNG bytes of a w x h picture of non-premultiplied ARGB pixels, row-major.
inline std::vector<uint8_t> pngOf(int32_t w, int32_t h, const std::vector<uint32_t>& argb)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int32_t stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t c = argb[static_cast<size_t>(y * w + x)];
            uint32_t a = c >> 24;
            auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };
            reinterpret_cast<uint32_t*>(data + y * stride)[x]
                = (a << 24) | (pre((c >> 16) & 0xFF) << 16) | (pre((c >> 8) & 0xFF) << 8) | pre(c & 0xFF);
        }
    cairo_surface_mark_dirty(surface);
    std::vector<uint8_t> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* chunk, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), chunk, chunk + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

} // namespace plattest
