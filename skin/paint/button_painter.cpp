// Push button: the state's picture (stretched over the button, or at its own size with
// the caption beside it), an optional border, and the caption placed from an estimate
// of 6 pixels per byte. Called by SkinPainter for every button, on hover and press.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

#include <span>

namespace {

constexpr int32_t hoverTextColour = 0x000080; // RGB(128, 0, 0)
constexpr int32_t pressedTextColour = 0xECECEC; // RGB(236, 236, 236)
constexpr int32_t iconLayout = 1;
constexpr double iconCaptionGap = 3;
constexpr double bytePitch = 3; // half of the 6-pixel estimate per byte
constexpr double captionRise = 7;

struct ButtonLook {
    std::span<const uint8_t> image; // empty: nothing to draw
    int32_t colour = 0;
    int32_t alpha = 0; // 0 for a state without a look: the caption is invisible
};

ButtonLook lookOf(const SkinWindowRecord& window, const SkinButton& button)
{
    const SkinImageSet& images = button.images;
    const SkinFont& font = button.font;
    const int32_t textColour = window.textStyle.textColour;
    const int32_t alpha = window.textStyle.textAlpha;
    switch (button.state) {
    case skinStateNormal:
        return { imageOrBuiltin(images.normal, SkinBuiltinImage::ButtonNormal),
            colourOr(font.colourNormal, textColour), alpha };
    case skinStateHover:
        return { imageOrBuiltin(images.hover, SkinBuiltinImage::ButtonHover),
            colourOr(font.colourHover, hoverTextColour), alpha };
    case skinStatePressed:
        return { imageOrBuiltin(images.pressed, SkinBuiltinImage::ButtonPressed),
            colourOr(font.colourPressed, pressedTextColour), alpha };
    case skinStateDisabled:
        return { imageOrBuiltin(images.disabled, SkinBuiltinImage::WindowBackground),
            colourOr(font.colourDisabled, textColour), alpha };
    default:
        return {};
    }
}

} // namespace

void paintButtonControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinButton* button = window->controls.at<SkinButton>(index);
    if (!button)
        return;
    ControlSurface surface(*window, button->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const double w = button->rect.width, h = button->rect.height;
    const ButtonLook look = lookOf(*window, *button);

    int32_t imageWidth = 0;
    if (!look.image.empty()) {
        if (button->iconLayout == iconLayout)
            imageWidth = drawImageBytesAtNaturalSize(graphics, look.image, 0, 0);
        else
            drawImageBytes(graphics, look.image, 0, 0, w, h);
    }
    if (button->images.noFrame == 0)
        strokeRectangle(
            graphics, borderArgb(*window, button->borderColour), borderWidth(*window), 0, 0, w - 1, h - 1);
    if (button->text.empty())
        return;
    const SkinOffset& offset = button->font.offset;
    const double x = button->iconLayout == iconLayout
        ? imageWidth + iconCaptionGap
        : w / 2 - bytePitch * static_cast<double>(button->text.size()) - 1 + offset.dx;
    const double y = h / 2 - captionRise + offset.dy;
    drawSkinText(graphics, *window, button->font, button->text, look.colour, x, y, look.alpha);
}
