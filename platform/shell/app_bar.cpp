// The app-bar query; see app_bar.h.
#include "platform/shell/app_bar.h"

#include "platform/backend/backend.h"
#include "platform/core/window_system.h"

namespace plat {

uint32_t shAppBarMessage(uint32_t message, AppBarData& data)
{
    Backend* backend = installedBackend();
    if (message != ABM_GETTASKBARPOS || !backend)
        return 0;
    Rect bar = backend->taskbarRect();
    Rect screen = backend->screenRect();
    data.rect = bar;
    // A bar as wide as the screen lies along the top or bottom, else along a side.
    if (bar.width() >= screen.width())
        data.edge = bar.top <= screen.top ? ABE_TOP : ABE_BOTTOM;
    else if (bar.left <= screen.left)
        data.edge = ABE_LEFT;
    else if (bar.right >= screen.right)
        data.edge = ABE_RIGHT;
    else
        data.edge = ABE_BOTTOM;
    return 1;
}

} // namespace plat
