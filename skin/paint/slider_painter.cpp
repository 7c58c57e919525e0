// Slider: a horizontal track 7 pixels high at y = 5 with an optional outline and
// background, the part up to the value filled, and a 9 x 17 thumb centred on the
// value. The whole control is first flattened to the colour the window shows at its
// top-left corner, so an earlier thumb never shows through; that corner pixel always
// keeps the flat colour, never the thumb's. Called by SkinPainter for every slider, on
// drag and on value changes.
#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "skin/engine/skin_defaults.h"
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

namespace {

constexpr double trackTop = 5;
constexpr double trackHeight = 7;
constexpr double outlineTop = 4;
constexpr double outlineHeight = 9;
constexpr double thumbWidth = 9;
constexpr double thumbHeight = 17;

// The colour the window shows at (x, y) now, as COLORREF (CLR_INVALID off the surface).
int32_t shownColourAt(plat::Hwnd host, int32_t x, int32_t y)
{
    const plat::Hdc dc = plat::getDc(host);
    const plat::Colorref colour = plat::getPixel(dc, x, y);
    plat::releaseDc(host, dc);
    return static_cast<int32_t>(colour);
}

} // namespace

void paintSliderControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinSlider* slider = window->controls.at<SkinSlider>(index);
    if (!slider)
        return;
    // Read before the surface exists: the colour on screen, not in the back buffer.
    const int32_t shown = shownColourAt(window->hostWindow, slider->rect.x, slider->rect.y);
    ControlSurface surface(*window, slider->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const SkinTextStyle& style = window->textStyle;
    const double w = slider->rect.width, h = slider->rect.height;
    const float unit = static_cast<float>(slider->rect.width) / 100.0f;
    const double position = double(unit) * double(slider->value);

    // One pixel beyond every edge, so the antialiased fill covers the edge pixels whole.
    fillRectangle(graphics, toArgb(shown, 0, 0), -1, -1, w + 1, h + 1);
    if (slider->borderOn == 1)
        strokeRectangle(graphics, borderArgb(*window, slider->borderColour), borderWidth(*window), 0,
            outlineTop, w - 1, outlineHeight);
    if (slider->backColour != 0)
        fillRectangle(
            graphics, toArgb(slider->backColour, style.fillAlpha, 1), 1, trackTop, w - 3, trackHeight);
    // Values outside 0 to 100 are not clamped: the fill runs past the edge or, below 0,
    // has a negative width and fills nothing.
    fillRectangle(graphics, toArgb(colourOr(slider->fillColour, defaultSliderFillColour), style.fillAlpha, 1),
        1, trackTop, position, trackHeight);
    drawImageBytes(graphics, imageOrBuiltin(slider->thumbImage, SkinBuiltinImage::SliderThumb),
        position - thumbWidth / 2, 0, thumbWidth, thumbHeight);
    // Near value 0 the thumb covers the corner pixel. The next paint reads its colour
    // there, and would flood the whole slider with the thumb's edge colour until the
    // next full window paint; the corner keeps the area's colour instead (pixel 0 spans
    // -0.5 to 0.5, so this fill covers it alone and whole).
    fillRectangle(graphics, toArgb(shown, 0, 0), -1, -1, 1.5, 1.5);
}
