// Backend reports of desktop-made changes; see native_events.h.
#include "platform/core/native_events.h"

#include "platform/core/focus.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window_record.h"

namespace plat {

void nativeWindowConfigured(Hwnd window, const Rect& rect)
{
    if (findWindow(window))
        applyWindowRect(window, rect, false, false);
}

void nativeCloseRequested(Hwnd window) { sendMessage(window, WM_CLOSE, 0, 0); }

void nativeShowChanged(Hwnd window, NativeShow show)
{
    if (!findWindow(window))
        return;
    applyShowState(window, show != NativeShow::Hidden, show == NativeShow::Minimized, false);
}

void nativeActivated(Hwnd topLevel)
{
    WindowSystemState& state = windowSystem();
    if (topLevel == 0) {
        state.active = 0;
        setFocus(0);
        return;
    }
    WindowRecord* record = findWindow(topLevel);
    if (!record || record->parent != 0)
        return;
    // The desktop already raised it: reorder without asking the backend again.
    state.active = topLevel;
    std::erase(state.topLevelOrder, topLevel);
    state.topLevelOrder.push_back(topLevel);
    if (topLevelOf(state.focus) != topLevel)
        setFocus(topLevel);
}

} // namespace plat
