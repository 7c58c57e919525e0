// The fixture of the label, text block, button, check box, page tab, switch, star
// toggle, rating and picture painter tests: a headless window system, a registry of
// the test's own, skinned windows with a flat background and no frame, and readers of
// the window's surface (areas, ink boxes, blended colours).
#pragma once

#include "gfx/gfx_graphics.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/surface.h"
#include "skin/engine/skin_defaults.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/control_surface.h"
#include "skin/paint/paint_support.h"
#include "skin/paint/skin_painter.h"
#include "tests/gfx/gfx_test_canvas.h"
#include "tests/platform/window_test_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace textpaint {

// Colours of the surface are 0x00RRGGBB; records hold COLORREFs (0x00BBGGRR).
constexpr uint32_t whiteColour = 0xFFFFFF;
constexpr uint32_t blackColour = 0x000000;
constexpr uint32_t tealColour = 0x208080;

inline int32_t colorrefOf(uint32_t rgb) { return static_cast<int32_t>(plat::colorrefFromPixel(rgb)); }

// One channel of `source` at `alpha` over `target`, as the blends round.
inline int32_t blendChannel(int32_t source, int32_t alpha, int32_t target)
{
    return (source * alpha + target * (255 - alpha) + 127) / 255;
}
inline uint32_t blend(uint32_t source, int32_t alpha, uint32_t target)
{
    uint32_t result = 0;
    for (int32_t shift : { 16, 8, 0 }) {
        const int32_t s = static_cast<int32_t>((source >> shift) & 0xFF);
        const int32_t t = static_cast<int32_t>((target >> shift) & 0xFF);
        result |= static_cast<uint32_t>(blendChannel(s, alpha, t)) << shift;
    }
    return result;
}
// True when every channel differs by at most `tolerance`.
inline bool near(uint32_t a, uint32_t b, int32_t tolerance = 2)
{
    for (int32_t shift : { 16, 8, 0 })
        if (std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF))
            > tolerance)
            return false;
    return true;
}
MATCHER_P2(NearColour, expected, tolerance, "")
{
    *result_listener << std::hex << "0x" << arg << " vs 0x" << expected;
    return near(arg, expected, tolerance);
}

// PNG bytes of one flat opaque colour.
inline SkinImage flatPng(int32_t w, int32_t h, uint32_t rgb)
{
    return gfxtest::pngOf(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), rgb));
}
inline SkinImage bytesOf(SkinBuiltinImage image)
{
    const auto bytes = builtinImage(image);
    return SkinImage(bytes.begin(), bytes.end());
}

// The pixels of a rectangle of a window's surface, read once; at() takes coordinates
// relative to the rectangle (a control's own).
struct Area {
    SkinRect rect;
    std::vector<uint32_t> pixels;
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * rect.width + x)]; }
    bool operator==(const Area& other) const
    {
        return rect.width == other.rect.width && rect.height == other.rect.height && pixels == other.pixels;
    }
};

// The box of the pixels of an area that are not `background` (inclusive edges).
struct Ink {
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int32_t count = 0;
};
inline Ink inkOf(const Area& area, uint32_t background, SkinRect within = { 0, 0, -1, -1 })
{
    if (within.width < 0)
        within = { 0, 0, area.rect.width, area.rect.height };
    Ink ink;
    for (int32_t y = within.y; y < within.y + within.height; ++y)
        for (int32_t x = within.x; x < within.x + within.width; ++x)
            if (area.at(x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

// One picture drawn into a rectangle, for composite().
struct Placed {
    SkinImage image;
    double x, y, width, height;
};

// What drawing the pictures in order, each scaled into its rectangle with high-quality
// smoothing, gives on a w x h canvas of one colour: the reference for kinds that stack
// pictures (a face and its star, a box and its rows of stars).
inline Area composite(int32_t w, int32_t h, uint32_t background, const std::vector<Placed>& pictures)
{
    gfxtest::Canvas canvas(w, h, background);
    GfxGraphics graphics;
    graphics.createFromHdc(canvas.dc());
    graphics.setSmoothingMode(2);
    for (const Placed& picture : pictures)
        drawImageBytes(graphics, picture.image, picture.x, picture.y, picture.width, picture.height);
    graphics.destroy();
    Area area { { 0, 0, w, h }, {} };
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            area.pixels.push_back(canvas.pixel(x, y));
    return area;
}

class TextImagePaintTest : public plattest::WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        m_saved = skinGlobals();
        skinGlobals().registry = &registry;
    }
    void TearDown() override
    {
        for (int32_t n = 1; n <= registry.count(); ++n)
            releaseBackBuffer(registry.window(n)->hostWindow, registry.window(n)->backBuffer);
        registry.clear();
        skinGlobals() = m_saved;
        WindowSystemTest::TearDown();
    }

    // A skinned w x h window at the screen's origin, a flat `background` with no title,
    // frame line or picture, default text settings, painted once so that it has a back
    // buffer. Returns its number.
    int32_t addSkinWindow(int32_t w, int32_t h, uint32_t background = whiteColour)
    {
        SkinWindowRecord record;
        record.hostWindow = makeWindow(0, 0, w, h);
        SkinFrameStyle frame;
        frame.backgroundColour = colorrefOf(background);
        frame.noTitle = 1;
        frame.noFrameLine = 1;
        frame.noBackgroundImage = 1;
        record.frameStyle = frameStyleWithDefaults(frame, 0);
        record.textStyle = textStyleWithDefaults(SkinTextStyle {});
        const int32_t number = registry.append(record);
        painter.paintWindow(number);
        return number;
    }
    SkinWindowRecord& windowRecord(int32_t number) { return *registry.window(number); }
    template <class Record> int32_t add(int32_t window, const Record& record)
    {
        return appendControl(registry, window, record);
    }
    template <class Record> Record& control(int32_t window, int32_t index)
    {
        return *windowRecord(window).controls.at<Record>(index);
    }

    Area grab(int32_t window, SkinRect rect)
    {
        Area area { rect, {} };
        const plat::Hwnd host = windowRecord(window).hostWindow;
        const plat::Hdc dc = plat::getDc(host);
        for (int32_t y = rect.y; y < rect.y + rect.height; ++y)
            for (int32_t x = rect.x; x < rect.x + rect.width; ++x)
                area.pixels.push_back(plat::pixelFromColorref(plat::getPixel(dc, x, y)));
        plat::releaseDc(host, dc);
        return area;
    }
    uint32_t pixel(int32_t window, int32_t x, int32_t y) { return grab(window, { x, y, 1, 1 }).pixels[0]; }

    // What a picture control shows for `image` stretched over rect: the reference for
    // where another kind draws a built-in picture at that size.
    Area pictureOf(int32_t window, SkinRect rect, const SkinImage& image)
    {
        SkinPicture picture;
        picture.rect = rect;
        picture.image = image;
        const int32_t index = add(window, picture);
        painter.paintPicture(window, index, 0, 0);
        return grab(window, rect);
    }

    SkinRegistry registry;
    SkinPainter painter;

private:
    SkinGlobals m_saved;
};

} // namespace textpaint
