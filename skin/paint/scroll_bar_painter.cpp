// Scroll bar: an up arrow at the top and a down arrow at the bottom, each 30 pixels
// high and as wide as the control, pictures chosen by state and pressed part, and a
// frame in the window's line colour unless either picture set asks for none. The
// space between the arrows shows the copied background. Called by SkinPainter for
// every scroll bar, on hover, press and release.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

namespace {

constexpr double arrowHeight = 30;
constexpr int32_t pressedUp = -1;
constexpr int32_t pressedDown = 1;

struct ArrowPictures {
    bool known = false;
    std::span<const uint8_t> up;
    std::span<const uint8_t> down;
};

// state, pressedPart -> up / down picture (each the cell, or the built-in when the
// cell is empty):
//   0 normal                   normal / normal
//   1 hover                    hover / hover
//   2 pressed, pressedPart -1  pressed (dark) / normal
//   2 pressed, pressedPart 1   normal / pressed (dark)
//   2 pressed, any other       normal / normal
//  -1 disabled                 disabled / disabled
//   anything else              no pictures (the frame is still drawn)
ArrowPictures arrowPictures(const SkinScrollBar& bar)
{
    const SkinImageSet& up = bar.upImages;
    const SkinImageSet& down = bar.downImages;
    const auto upOr = [](const SkinImage& cell) { return imageOrBuiltin(cell, SkinBuiltinImage::ArrowUp); };
    const auto downOr
        = [](const SkinImage& cell) { return imageOrBuiltin(cell, SkinBuiltinImage::ArrowDown); };
    ArrowPictures pictures;
    pictures.known = true;
    switch (bar.state) {
    case skinStateNormal:
        pictures.up = upOr(up.normal);
        pictures.down = downOr(down.normal);
        break;
    case skinStateHover:
        pictures.up = upOr(up.hover);
        pictures.down = downOr(down.hover);
        break;
    case skinStatePressed:
        pictures.up = bar.pressedPart == pressedUp ? imageOrBuiltin(up.pressed, SkinBuiltinImage::ArrowUpDark)
                                                   : upOr(up.normal);
        pictures.down = bar.pressedPart == pressedDown
            ? imageOrBuiltin(down.pressed, SkinBuiltinImage::ArrowDownDark)
            : downOr(down.normal);
        break;
    case skinStateDisabled:
        pictures.up = upOr(up.disabled);
        pictures.down = downOr(down.disabled);
        break;
    default:
        pictures.known = false;
        break;
    }
    return pictures;
}

} // namespace

void paintScrollBarControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinScrollBar* bar = window->controls.at<SkinScrollBar>(index);
    if (!bar)
        return;
    ControlSurface surface(*window, bar->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const double w = bar->rect.width, h = bar->rect.height;

    const ArrowPictures pictures = arrowPictures(*bar);
    if (pictures.known) {
        drawImageBytes(graphics, pictures.up, 0, 0, w, arrowHeight);
        drawImageBytes(graphics, pictures.down, 0, h - arrowHeight, w, arrowHeight);
    }
    if (bar->upImages.noFrame == 0 && bar->downImages.noFrame == 0)
        strokeRectangle(graphics, borderArgb(*window, 0), borderWidth(*window), 0, 0, w - 1, h - 1);
}
