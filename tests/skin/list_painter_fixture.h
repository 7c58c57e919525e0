// The fixture of the list view, list box and combo box painter tests: a headless
// window system, a registry of the test's own, and skinned windows on a plain
// background (no title, frame line or background picture) so that every pixel a
// painter did not touch keeps the background colour. Pixels are read back from the
// host window's surface as 0x00RRGGBB.
#pragma once

#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/surface.h"
#include "skin/engine/skin_defaults.h"
#include "skin/paint/control_surface.h"
#include "skin/paint/skin_painter.h"
#include "tests/platform/window_test_fixture.h"
#include "tests/skin/skin_test_registry.h"

#include <cairo.h>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace listpaint {

// COLORREF from red, green, blue.
constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }
// 0x00RRGGBB pixel of a COLORREF.
inline uint32_t pixelOf(int32_t colour) { return plat::pixelFromColorref(static_cast<uint32_t>(colour)); }

constexpr int32_t greenColour = rgb(0, 128, 0); // a background no built-in picture uses
constexpr int32_t whiteColour = rgb(255, 255, 255);
constexpr int32_t redColour = rgb(255, 0, 0);
constexpr int32_t blueColour = rgb(0, 0, 255);
constexpr int32_t selection = rgb(130, 186, 227);

// The pixel a colour at `alpha` leaves over `below` (both 0x00RRGGBB).
inline uint32_t blendOver(uint32_t colour, int32_t alpha, uint32_t below)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t s = (colour >> shift) & 0xFF, d = (below >> shift) & 0xFF;
        out |= ((s * uint32_t(alpha) + d * uint32_t(255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// Every channel within `tolerance`.
inline bool nearPixel(uint32_t a, uint32_t b, int32_t tolerance = 3)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// PNG bytes of a w x h picture of one opaque 0x00RRGGBB colour.
inline std::vector<uint8_t> solidPng(int32_t w, int32_t h, uint32_t pixel)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(
        cr, ((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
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

struct Box {
    int32_t x, y, w, h;
};

class ListPainterTest : public plattest::WindowSystemTest {
protected:
    void SetUp() override
    {
        plattest::WindowSystemTest::SetUp();
        m_saved = skinGlobals();
        skinGlobals().registry = &registry;
    }
    void TearDown() override
    {
        for (int32_t n = 1; n <= registry.count(); ++n)
            releaseBackBuffer(registry.window(n)->hostWindow, registry.window(n)->backBuffer);
        registry.clear();
        skinGlobals() = m_saved;
        plattest::WindowSystemTest::TearDown();
    }

    // A skinned w x h window filled with `background` and nothing else; its number.
    int32_t addWindow(int32_t w, int32_t h, int32_t background = greenColour)
    {
        SkinWindowRecord record;
        record.hostWindow = makeWindow(0, 0, w, h);
        record.frameStyle.backgroundColour = background;
        record.frameStyle.noTitle = 1;
        record.frameStyle.noFrameLine = 1;
        record.frameStyle.noBackgroundImage = 1;
        record.textStyle = textStyleWithDefaults(SkinTextStyle {});
        return registry.append(record);
    }
    SkinWindowRecord& window(int32_t n) { return *registry.window(n); }
    template <class Record> Record& control(int32_t n, int32_t index = 1)
    {
        return *window(n).controls.at<Record>(index);
    }

    // The whole window, as the window procedure does on a paint message.
    void paintWindow(int32_t n)
    {
        releaseBackBuffer(window(n).hostWindow, window(n).backBuffer);
        SkinPainter().paintWindow(n);
    }

    uint32_t pixel(int32_t n, int32_t x, int32_t y)
    {
        const plat::Hdc dc = plat::getDc(window(n).hostWindow);
        const uint32_t colour = plat::getPixel(dc, x, y);
        plat::releaseDc(window(n).hostWindow, dc);
        return plat::pixelFromColorref(colour);
    }
    std::vector<uint32_t> pixels(int32_t n, Box box)
    {
        std::vector<uint32_t> out;
        const plat::Hdc dc = plat::getDc(window(n).hostWindow);
        for (int32_t y = box.y; y < box.y + box.h; ++y)
            for (int32_t x = box.x; x < box.x + box.w; ++x)
                out.push_back(plat::pixelFromColorref(plat::getPixel(dc, x, y)));
        plat::releaseDc(window(n).hostWindow, dc);
        return out;
    }
    // How many pixels of the box differ from `background` (0x00RRGGBB).
    int32_t changedIn(int32_t n, Box box, uint32_t background)
    {
        int32_t count = 0;
        for (uint32_t p : pixels(n, box))
            count += p != background ? 1 : 0;
        return count;
    }
    // How many pixels of the box are not near `colour` (0x00RRGGBB).
    int32_t notNear(int32_t n, Box box, uint32_t colour, int32_t tolerance = 3)
    {
        int32_t count = 0;
        for (uint32_t p : pixels(n, box))
            count += nearPixel(p, colour, tolerance) ? 0 : 1;
        return count;
    }
    // Text ink: pixels no channel of which reaches 160 (dark grey text, not the light
    // pictures, fills and lines), leaving out the green background itself.
    int32_t darkIn(int32_t n, Box box)
    {
        int32_t count = 0;
        for (uint32_t p : pixels(n, box))
            count += p != pixelOf(greenColour) && ((p >> 16) & 0xFF) < 160 && ((p >> 8) & 0xFF) < 160
                    && (p & 0xFF) < 160
                ? 1
                : 0;
        return count;
    }
    // The right-most column of the box holding a pixel not near `background`; -1 when
    // there is none.
    int32_t rightmostChange(int32_t n, Box box, uint32_t background)
    {
        const std::vector<uint32_t> all = pixels(n, box);
        int32_t right = -1;
        for (int32_t y = 0; y < box.h; ++y)
            for (int32_t x = 0; x < box.w; ++x)
                if (!nearPixel(all[std::size_t(y * box.w + x)], background) && box.x + x > right)
                    right = box.x + x;
        return right;
    }

    SkinRegistry registry;

private:
    SkinGlobals m_saved;
};

} // namespace listpaint
