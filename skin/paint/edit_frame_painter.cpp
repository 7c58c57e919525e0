// Edit frame: the border and background behind a native text-entry window, which
// draws its own text over them, and an optional line 30 pixels from the right edge.
// With borderOn other than 1 nothing of its own is drawn: the entry covers the copied
// background. Called by SkinPainter for every edit control.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

namespace {

constexpr double sideLineFromRight = 30;

} // namespace

void paintEditControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinEdit* edit = window->controls.at<SkinEdit>(index);
    if (!edit)
        return;
    ControlSurface surface(*window, edit->rect, opacity, opacityGiven);
    if (!surface.ready() || edit->borderOn != 1)
        return;
    GfxGraphics& graphics = surface.graphics();
    const double w = edit->rect.width, h = edit->rect.height;
    const uint32_t pen = borderArgb(*window, edit->borderColour);
    const double penWidth = borderWidth(*window);

    strokeRectangle(graphics, pen, penWidth, 0, 0, w - 1, h - 1);
    // Drawn after the outline on purpose: the opaque background covers its top and left
    // edges, leaving the right and bottom ones.
    fillRectangle(graphics, toArgb(colourOr(edit->backColour, window->frameStyle.backgroundColour), 0, 0), 0,
        0, w - 1, h - 1);
    if (edit->sideLine == 1)
        strokeLine(graphics, pen, penWidth, w - sideLineFromRight, 0, w - sideLineFromRight, h);
}
