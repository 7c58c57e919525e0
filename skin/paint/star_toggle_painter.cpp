// Star toggle: a button face with one 16 x 16 star on it, filled for value 1.
// Called by SkinPainter for every star toggle and after each change.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

namespace {

constexpr double kStarX = 7;
constexpr double kStarY = 7;
constexpr double kStarSize = 16;

} // namespace

void paintStarToggleControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinStarToggle* toggle = window->controls.at<SkinStarToggle>(index);
    if (!toggle)
        return;
    ControlSurface surface(*window, toggle->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    drawImageBytes(graphics, imageOrBuiltin(toggle->faceImage, SkinBuiltinImage::starFace), 0, 0,
        toggle->rect.width, toggle->rect.height);
    drawImageBytes(graphics,
        builtinImage(toggle->value == 1 ? SkinBuiltinImage::starOn : SkinBuiltinImage::starOff), kStarX,
        kStarY, kStarSize, kStarSize);
}
