// Focus and activation; see focus.h.
#include "platform/core/focus.h"

#include "platform/backend/backend.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/window_record.h"
#include "platform/core/window_system.h"

namespace plat {

namespace {

void makeActive(Hwnd top)
{
    WindowSystemState& state = windowSystem();
    if (top == 0 || state.active == top)
        return;
    state.active = top;
    bringWindowToTop(top);
}

} // namespace

Hwnd setFocus(Hwnd window)
{
    WindowSystemState& state = windowSystem();
    Hwnd previous = state.focus;
    if (window != 0 && !findWindow(window))
        return 0;
    if (window == previous)
        return previous;
    if (window != 0)
        makeActive(topLevelOf(window));
    state.focus = window;
    if (previous != 0)
        sendMessage(previous, WM_KILLFOCUS, window, 0);
    // A handler of WM_KILLFOCUS may have moved the focus on; the newest choice wins.
    if (window != 0 && state.focus == window)
        sendMessage(window, WM_SETFOCUS, previous, 0);
    if (Backend* backend = installedBackend())
        backend->setFocus(state.focus);
    return previous;
}

Hwnd getFocus() { return windowSystem().focus; }

int32_t activateWindow(Hwnd window)
{
    Hwnd top = topLevelOf(window);
    if (top == 0)
        return 0;
    WindowSystemState& state = windowSystem();
    if (state.active != top)
        makeActive(top);
    else
        bringWindowToTop(top);
    if (topLevelOf(state.focus) != top)
        setFocus(top);
    return 1;
}

Hwnd getActiveWindow() { return windowSystem().active; }

} // namespace plat
