// The fixture of the Gfx tests: a fresh headless window system per test, a small
// memory device context with a bitmap to draw on (pixels read back with getPixel), and
// PNG bytes made with Cairo for the image tests.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/window_system.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface.h"

#include <cairo.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace gfxtest {

// A w x h memory context filled with one colour. Colours are 0x00RRGGBB.
class Canvas {
public:
    Canvas(int32_t w, int32_t h, uint32_t rgb)
        : m_width(w)
        , m_height(h)
    {
        plat::Hdc screen = plat::getDc(0);
        m_dc = plat::createCompatibleDc(screen);
        m_bitmap = plat::createCompatibleBitmap(screen, w, h);
        plat::releaseDc(0, screen);
        m_previous = plat::selectObject(m_dc, m_bitmap);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                plat::setPixel(m_dc, x, y, plat::colorrefFromPixel(rgb));
    }
    ~Canvas()
    {
        plat::selectObject(m_dc, m_previous);
        plat::deleteObject(m_bitmap);
        plat::deleteDc(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    plat::Hdc dc() const { return m_dc; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    uint32_t pixel(int32_t x, int32_t y) const { return plat::pixelFromColorref(plat::getPixel(m_dc, x, y)); }
    // How many pixels differ from `rgb`.
    int32_t countOther(uint32_t rgb) const
    {
        int32_t count = 0;
        for (int32_t y = 0; y < m_height; ++y)
            for (int32_t x = 0; x < m_width; ++x)
                count += pixel(x, y) != rgb ? 1 : 0;
        return count;
    }

private:
    plat::Hdc m_dc = 0;
    plat::Hbitmap m_bitmap = 0;
    plat::Hgdiobj m_previous = 0;
    int32_t m_width;
    int32_t m_height;
};

class GfxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::resetWindowSystem();
        plat::installBackend(&m_backend);
    }
    void TearDown() override
    {
        plat::resetWindowSystem();
        plat::installBackend(nullptr);
    }

private:
    plat::HeadlessBackend m_backend;
};

// PNG bytes of a w x h picture of opaque 0x00RRGGBB pixels, row-major.
inline std::vector<uint8_t> pngOf(int32_t w, int32_t h, const std::vector<uint32_t>& rgb)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int32_t stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x]
                = 0xFF000000u | rgb[static_cast<size_t>(y * w + x)];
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

} // namespace gfxtest
