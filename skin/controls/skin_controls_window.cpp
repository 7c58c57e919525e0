// SkinControls: the three caption-button actions of a skinned window, for callers that
// hold only its host handle (the application's tray commands, for example).
#include "skin/controls/control_access.h"
#include "skin/controls/skin_control_routines.h"
#include "skin/controls/skin_controls.h"

namespace {

int32_t actOnCaption(plat::Hwnd host, int32_t button)
{
    const int32_t windowNumber = controlaccess::windowNumberOf(host);
    if (windowNumber < 1)
        return 0;
    captionButtonAction(windowNumber, button, 0);
    return 1;
}

} // namespace

int32_t SkinControls::minimizeWindow(plat::Hwnd host) const { return actOnCaption(host, captionMinimise); }

int32_t SkinControls::toggleMaximize(plat::Hwnd host) const { return actOnCaption(host, captionMaximise); }

int32_t SkinControls::closeWindow(plat::Hwnd host) const { return actOnCaption(host, captionClose); }
