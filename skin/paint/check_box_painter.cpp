// Check box (or radio button): the state's 16 x 15 picture and the text beside it.
// Before painting, the box's width is set from its text (half the font size per byte,
// plus room for the picture) and written to the record, so clicks beyond the text miss.
// Called by SkinPainter for every check box and after each state change.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

#include <span>

namespace {

constexpr int32_t emptyWidth = 16;
constexpr double pictureRoom = 20;
constexpr double pictureWidth = 16;
constexpr double pictureHeight = 15;
constexpr double textX = 20;
constexpr double textY = 1;
constexpr int32_t radioLook = 1;

struct CheckLook {
    std::span<const uint8_t> image; // empty: nothing to draw
    int32_t colour = 0;
    int32_t alpha = 0; // 0 for a state without a look: the text is invisible
};

CheckLook lookOf(const SkinWindowRecord& window, const SkinCheckBox& box)
{
    const bool radio = box.radio == radioLook;
    const SkinImageSet& images = box.images;
    const SkinFont& font = box.font;
    const int32_t textColour = window.textStyle.textColour;
    const int32_t alpha = window.textStyle.textAlpha;
    switch (box.state) {
    case 0:
        return { imageOrBuiltin(
                     images.normal, radio ? SkinBuiltinImage::RadioOff : SkinBuiltinImage::CheckOff),
            colourOr(font.colourNormal, textColour), alpha };
    case 1: // unchecked again after a click
        return { imageOrBuiltin(
                     images.hover, radio ? SkinBuiltinImage::RadioOff : SkinBuiltinImage::CheckOff),
            colourOr(font.colourHover, textColour), alpha };
    case 2:
        return { imageOrBuiltin(
                     images.pressed, radio ? SkinBuiltinImage::RadioOn : SkinBuiltinImage::CheckOn),
            colourOr(font.colourPressed, textColour), alpha };
    case skinStateDisabled:
        return { imageOrBuiltin(images.disabled,
                     radio ? SkinBuiltinImage::RadioDisabled : SkinBuiltinImage::CheckDisabled),
            colourOr(font.colourDisabled, textColour), alpha };
    default:
        return {};
    }
}

} // namespace

void paintCheckBoxControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    SkinWindowRecord* window = paintableWindowForUpdate(windowNumber);
    if (!window)
        return;
    SkinCheckBox* box = window->controls.at<SkinCheckBox>(index);
    if (!box)
        return;
    const double fontSize = effectiveFontSize(*window, box->font);
    box->rect.width = box->text.empty()
        ? emptyWidth
        : truncateTowardZero(fontSize / 2 * (static_cast<double>(box->text.size()) + 1) + pictureRoom);

    ControlSurface surface(*window, box->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const CheckLook look = lookOf(*window, *box);
    if (!look.image.empty())
        drawImageBytes(graphics, look.image, 0, 0, pictureWidth, pictureHeight);
    drawSkinText(graphics, *window, box->font, box->text, look.colour, textX, textY, look.alpha);
}
