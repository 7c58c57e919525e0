// The three caption buttons: the state's picture stretched over the button. A button
// the frame style hides is not painted (and takes no device context).
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

void paintCaptionButtonControl(int32_t windowNumber, int32_t button, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window || button < captionMinimise || button > captionClose)
        return;
    const SkinFrameStyle& frame = window->frameStyle;
    if ((button == captionMinimise && frame.noMinimize == 1)
        || (button == captionMaximise && frame.noMaximize == 1)
        || (button == captionClose && frame.noClose == 1))
        return;
    const SkinCaptionButton& caption = window->captionButtons[static_cast<std::size_t>(button) - 1];
    ControlSurface surface(*window, caption.rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    const SkinImage* image = caption.state == skinStateNormal ? &caption.imageNormal
        : caption.state == skinStateHover                     ? &caption.imageHover
        : caption.state == skinStatePressed                   ? &caption.imagePressed
                                                              : nullptr;
    if (image && !image->empty())
        drawImageBytes(surface.graphics(), *image, 0, 0, caption.rect.width, caption.rect.height);
}
