// Page tab: one icon tile with a caption per attached page window. Tabs always form a
// row along the top of the window, 62 pixels apart, whatever rectangle they were made
// with: the painter writes that placement to the record before drawing, and the
// pointer code hit-tests against it. Called by SkinPainter for every tab.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

namespace {

constexpr int32_t tabPitch = 62;
constexpr int32_t tabWidth = 62;
constexpr int32_t rowLeft = 5;
constexpr int32_t rowTop = 18;
constexpr int32_t roomBelowText = 50;
constexpr double iconX = 15;
constexpr double iconY = 7;
constexpr double iconSize = 32;
constexpr double bytePitch = 3; // half of the 6-pixel estimate per byte
constexpr double captionY = 44;

} // namespace

void paintPageTabControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    SkinWindowRecord* window = paintableWindowForUpdate(windowNumber);
    if (!window)
        return;
    SkinPageTab* tab = window->controls.at<SkinPageTab>(index);
    if (!tab)
        return;
    const double fontSize = effectiveFontSize(*window, tab->font);
    tab->rect.x = tabPitch * (index - 1) + rowLeft;
    tab->rect.y = rowTop;
    tab->rect.width = tabWidth;
    tab->rect.height = truncateTowardZero(fontSize + roomBelowText);

    ControlSurface surface(*window, tab->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const double w = tab->rect.width, h = tab->rect.height;

    if (!tab->icon.empty())
        drawImageBytes(graphics, tab->icon, iconX, iconY, iconSize, iconSize);
    // The outline goes over the icon; normal and disabled tabs have none.
    if (tab->state == skinStatePressed)
        drawImageBytes(graphics, builtinImage(SkinBuiltinImage::TileCurrent), 0, 0, w, h);
    else if (tab->state == skinStateHover)
        drawImageBytes(graphics, builtinImage(SkinBuiltinImage::TileHover), 0, 0, w, h);
    if (tab->caption.empty())
        return;
    const double x = w / 2 - bytePitch * static_cast<double>(tab->caption.size()) - 1 + tab->font.offset.dx;
    drawSkinText(graphics, *window, tab->font, tab->caption,
        colourOr(tab->font.colourNormal, window->textStyle.textColour), x, captionY);
}
