// Label: an optional background fill and border, and one line of text placed from an
// estimate of its width (half the font size per byte), never a measured extent.
// Called by SkinPainter for every label of a window and after each label change.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

namespace {

constexpr int32_t noBackground = -1;

} // namespace

void paintLabelControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinLabel* label = window->controls.at<SkinLabel>(index);
    if (!label)
        return;
    ControlSurface surface(*window, label->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const SkinTextStyle& style = window->textStyle;
    const double w = label->rect.width, h = label->rect.height;

    const int32_t colour = colourOr(label->font.colourNormal, style.textColour);
    // 0 is a real colour here (black): only -1 leaves the window background showing.
    if (label->backColour != noBackground)
        fillRectangle(graphics, toArgb(label->backColour, style.fillAlpha, 1), 0, 0, w, h);
    if (label->borderOn == 1)
        strokeRectangle(
            graphics, borderArgb(*window, label->borderColour), borderWidth(*window), 0, 0, w - 1, h - 1);
    if (label->text.empty())
        return;
    const double fontSize = effectiveFontSize(*window, label->font);
    const double length = static_cast<double>(label->text.size());
    double x = 0;
    double y = h / 2 - fontSize / 2;
    if (label->centred == 1)
        x = w / 2 - fontSize * length / 4;
    if (label->borderOn == 1)
        y += 1; // clear of the top border line
    // The font's offset is deliberately not applied to labels.
    drawSkinText(graphics, *window, label->font, label->text, colour, x, y);
}
