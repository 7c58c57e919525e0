// The fixture of the scroll bar, slider, progress bar, spin box and edit frame painter
// tests: the text and image painters' fixture (headless windows on a flat background,
// surface readers, stacked-picture references) plus a reference for drawn text and
// the colour of a pixel that a fill covers only in part.
#pragma once

#include "text_image_paint_fixture.h"

#include <string>

namespace barpaint {

using namespace textpaint;

constexpr uint32_t redColour = 0xC02020;
constexpr uint32_t blueColour = 0x2040C0;
constexpr uint32_t greenColour = 0x20A040;
constexpr uint32_t yellowColour = 0xD0C020;
// The window's line colour at lineAlpha: the default border pen.
inline uint32_t lineOver(uint32_t target)
{
    return blend(plat::pixelFromColorref(defaultLineColour), defaultLineAlpha, target);
}
// An antialiased fill whose edge runs through the pixel's middle covers half of it, a
// corner a quarter (pixel centres lie on integer coordinates).
inline uint32_t halfOver(uint32_t source, int32_t alpha, uint32_t target)
{
    return blend(source, alpha / 2, target);
}

class BarPaintTest : public TextImagePaintTest {
protected:
    // What `text` drawn with its top-left at (x, y) gives on a w x h area of one colour,
    // in the window's text settings: the reference for where a painter puts its text.
    Area textReference(int32_t window, const SkinFont& font, const std::string& text, int32_t colour,
        double x, double y, int32_t w, int32_t h, uint32_t background)
    {
        gfxtest::Canvas canvas(w, h, background);
        GfxGraphics graphics;
        graphics.createFromHdc(canvas.dc());
        graphics.setSmoothingMode(2);
        drawSkinText(graphics, windowRecord(window), font, text, colour, x, y);
        graphics.destroy();
        Area area { { 0, 0, w, h }, {} };
        for (int32_t py = 0; py < h; ++py)
            for (int32_t px = 0; px < w; ++px)
                area.pixels.push_back(canvas.pixel(px, py));
        return area;
    }
};

} // namespace barpaint
