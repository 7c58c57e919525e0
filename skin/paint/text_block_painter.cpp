// Text block: a framed panel whose title sits in a tab at its top-left corner. The
// frame starts half a font size down so the tab, filled over it, hides the frame line
// under the title. Called by SkinPainter for every text block and after each change.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

namespace {

constexpr double titleX = 2;
constexpr double titleY = 2;

} // namespace

void paintTextBlockControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinTextBlock* block = window->controls.at<SkinTextBlock>(index);
    if (!block)
        return;
    ControlSurface surface(*window, block->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const SkinTextStyle& style = window->textStyle;
    const double w = block->rect.width, h = block->rect.height;
    const double fontSize = effectiveFontSize(*window, block->font);
    const bool titled = !block->text.empty();
    const uint32_t pen = borderArgb(*window, block->borderColour);
    const double penWidth = borderWidth(*window);

    const int32_t colour = colourOr(block->font.colourNormal, style.textColour);
    if (block->backColour != 0) {
        const uint32_t fill = toArgb(block->backColour, style.fillAlpha, 1);
        if (titled)
            fillRectangle(graphics, fill, 0, fontSize / 2 + 2, w, h - fontSize / 2);
        else
            fillRectangle(graphics, fill, 0, 0, w, h);
    }
    if (block->borderOn == 1) {
        if (titled)
            strokeRectangle(graphics, pen, penWidth, 0, fontSize / 2 + 2, w - 1, h - fontSize / 2 - 3);
        else
            strokeRectangle(graphics, pen, penWidth, 0, 0, w - 1, h - 1);
    }
    if (!titled)
        return;

    const double tabWidth = fontSize / 2 * (static_cast<double>(block->text.size()) + 1);
    const int32_t tabColour
        = block->backColour != 0 ? block->backColour : window->frameStyle.backgroundColour;
    fillRectangle(graphics, toArgb(tabColour, style.fillAlpha, 1), 0, 0, tabWidth, fontSize);
    if (block->borderOn == 1) {
        strokeLine(graphics, pen, penWidth, 0, 0, 0, fontSize / 2 + 5);
        strokeLine(graphics, pen, penWidth, 0, 0, tabWidth, 0);
        strokeLine(graphics, pen, penWidth, tabWidth, 0, tabWidth, fontSize / 2 + 2);
    }
    drawSkinText(graphics, *window, block->font, block->text, colour, titleX, titleY);
}
