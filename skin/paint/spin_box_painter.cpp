// Spin box: the face picture (with its up and down arrows on the right) stretched over
// the control and the value as text, centred by estimate in the part left of the
// 18-pixel arrow strip. Called by SkinPainter for every spin box and after each step.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"
#include "skin/paint/value_text.h"

namespace {

constexpr double arrowStripWidth = 18;

} // namespace

void paintSpinBoxControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinSpinBox* spin = window->controls.at<SkinSpinBox>(index);
    if (!spin)
        return;
    ControlSurface surface(*window, spin->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const double w = spin->rect.width, h = spin->rect.height;

    drawImageBytes(graphics, imageOrBuiltin(spin->image, SkinBuiltinImage::SpinBox), 0, 0, w, h);
    // Half the font size a byte, so a Chinese character counts as a whole font size.
    const std::string text = skinValueText(spin->value);
    const double fontSize = effectiveFontSize(*window, spin->font);
    const double x = (w - arrowStripWidth) / 2 - double(text.size()) * fontSize / 4;
    const double y = h / 2 - fontSize / 2;
    drawSkinText(graphics, *window, spin->font, text,
        colourOr(spin->font.colourNormal, window->textStyle.textColour), x, y);
}
