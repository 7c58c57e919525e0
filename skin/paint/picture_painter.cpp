// Picture: an optional background fill, the image stretched over the control, and,
// when framed, a one-pixel border with fill and image inset inside it. An empty or
// undecodable image leaves the background. Called by SkinPainter for every picture.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

void paintPictureControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinPicture* picture = window->controls.at<SkinPicture>(index);
    if (!picture)
        return;
    ControlSurface surface(*window, picture->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const double w = picture->rect.width, h = picture->rect.height;
    const bool framed = picture->borderOn == 1;
    const double inset = framed ? 1 : 0;

    if (picture->backColour != 0)
        fillRectangle(graphics, toArgb(picture->backColour, window->textStyle.fillAlpha, 1), inset, inset,
            w - 2 * inset, h - 2 * inset);
    if (!picture->image.empty())
        drawImageBytes(graphics, picture->image, inset, inset, w - 2 * inset, h - 2 * inset);
    if (framed)
        strokeRectangle(
            graphics, borderArgb(*window, picture->borderColour), borderWidth(*window), 0, 0, w - 1, h - 1);
}
