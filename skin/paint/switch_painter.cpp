// Switch: the on picture for value 1, the off picture for any other value, stretched
// over the control. Called by SkinPainter for every switch and after each change.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

void paintSwitchControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinSwitch* control = window->controls.at<SkinSwitch>(index);
    if (!control)
        return;
    ControlSurface surface(*window, control->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    const auto image = control->value == 1 ? imageOrBuiltin(control->imageOn, SkinBuiltinImage::SwitchOn)
                                           : imageOrBuiltin(control->imageOff, SkinBuiltinImage::SwitchOff);
    drawImageBytes(surface.graphics(), image, 0, 0, control->rect.width, control->rect.height);
}
