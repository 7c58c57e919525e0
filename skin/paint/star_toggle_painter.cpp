// Star toggle: a button face with one 16 x 16 star on it, filled for value 1.
// Called by SkinPainter for every star toggle and after each change.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

namespace {

constexpr double starX = 7;
constexpr double starY = 7;
constexpr double starSize = 16;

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
    drawImageBytes(graphics, imageOrBuiltin(toggle->faceImage, SkinBuiltinImage::StarFace), 0, 0,
        toggle->rect.width, toggle->rect.height);
    drawImageBytes(graphics,
        builtinImage(toggle->value == 1 ? SkinBuiltinImage::StarOn : SkinBuiltinImage::StarOff), starX, starY,
        starSize, starSize);
}
