// Pointer input, capture and double-click synthesis; see input.h.
//
// Double-click sequence, per press (same = same target window):
//   no previous press, other window, too late or too far -> WM_LBUTTONDOWN, remember
//   same window, within time and distance                -> WM_LBUTTONDBLCLK, forget
#include "platform/core/input.h"

#include "platform/backend/backend.h"
#include "platform/core/focus.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window_record.h"
#include "platform/core/window_system.h"

#include <cstdlib>

namespace plat {

namespace {

uint32_t backendNow()
{
    Backend* backend = installedBackend();
    return backend ? backend->now() : 0;
}

Hwnd childUnder(Hwnd parent, Point screenPoint, size_t depth)
{
    WindowRecord* record = findWindow(parent);
    if (!record || depth > windowSystem().windows.size())
        return 0;
    for (auto it = record->children.rbegin(); it != record->children.rend(); ++it) {
        WindowRecord* child = findWindow(*it);
        if (!child || !child->visible || child->minimized)
            continue;
        Point origin = windowOrigin(*child);
        if (ptInRect(
                rectFromSize(origin.x, origin.y, child->rect.width(), child->rect.height()), screenPoint)) {
            Hwnd deeper = childUnder(child->handle, screenPoint, depth + 1);
            return deeper ? deeper : child->handle;
        }
    }
    return 0;
}

Hwnd targetAt(Point screenPoint)
{
    WindowSystemState& state = windowSystem();
    if (state.capture != 0 && findWindow(state.capture))
        return state.capture;
    return windowFromPoint(screenPoint);
}

void deliver(Hwnd target, uint32_t message, Wparam wParam, Point screenPoint)
{
    WindowRecord* record = findWindow(target);
    if (!record)
        return;
    Point origin = windowOrigin(*record);
    sendMessage(target, message, wParam, makePointLparam(screenPoint.x - origin.x, screenPoint.y - origin.y));
}

void applyClassCursor(Hwnd target)
{
    WindowSystemState& state = windowSystem();
    WindowRecord* record = findWindow(target);
    Backend* backend = installedBackend();
    if (!record || !record->windowClass || !backend)
        return;
    Hcursor cursor = record->windowClass->info.cursor;
    if (target == state.cursorWindow && cursor == state.appliedCursor)
        return;
    state.cursorWindow = target;
    state.appliedCursor = cursor;
    backend->setCursor(target, cursor);
}

} // namespace

Hwnd windowFromPoint(Point screenPoint)
{
    WindowSystemState& state = windowSystem();
    for (auto it = state.topLevelOrder.rbegin(); it != state.topLevelOrder.rend(); ++it) {
        WindowRecord* record = findWindow(*it);
        if (!record || !record->visible || record->minimized)
            continue;
        if (ptInRect(record->rect, screenPoint)) {
            Hwnd child = childUnder(record->handle, screenPoint, 0);
            return child ? child : record->handle;
        }
    }
    return 0;
}

void pointerMove(int32_t screenX, int32_t screenY)
{
    WindowSystemState& state = windowSystem();
    Point point { screenX, screenY };
    state.cursor = point;
    Hwnd target = targetAt(point);
    if (target == 0)
        return;
    deliver(target, WM_MOUSEMOVE, state.buttonDown ? MK_LBUTTON : 0, point);
    // After the message, so a cursor the handler just set shows at once.
    applyClassCursor(targetAt(windowSystem().cursor));
}

void pointerPress(int32_t screenX, int32_t screenY)
{
    WindowSystemState& state = windowSystem();
    Point point { screenX, screenY };
    state.cursor = point;
    state.buttonDown = true;
    Hwnd target = targetAt(point);
    if (target == 0) {
        state.lastPress = LastPress {};
        return;
    }
    if (topLevelOf(target) != state.active || topLevelOf(state.focus) != topLevelOf(target))
        activateWindow(target);
    if (!findWindow(target))
        return;
    uint32_t now = backendNow();
    const LastPress& last = state.lastPress;
    bool doubleClick = last.window == target && now - last.time <= doubleClickTime
        && std::abs(point.x - last.at.x) <= doubleClickDistance
        && std::abs(point.y - last.at.y) <= doubleClickDistance;
    if (doubleClick)
        state.lastPress = LastPress {};
    else
        state.lastPress = LastPress { target, now, point };
    deliver(target, doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, point);
}

void pointerRelease(int32_t screenX, int32_t screenY)
{
    WindowSystemState& state = windowSystem();
    Point point { screenX, screenY };
    state.cursor = point;
    state.buttonDown = false;
    Hwnd target = targetAt(point);
    if (target != 0)
        deliver(target, WM_LBUTTONUP, 0, point);
}

void pointerCancel() { windowSystem().buttonDown = false; }

Point getCursorPos() { return windowSystem().cursor; }

bool isPointerButtonDown() { return windowSystem().buttonDown; }

Hwnd setCapture(Hwnd window)
{
    WindowSystemState& state = windowSystem();
    if (!findWindow(window))
        return 0;
    Hwnd previous = state.capture;
    state.capture = window;
    if (previous != 0 && previous != window)
        sendMessage(previous, WM_CAPTURECHANGED, 0, static_cast<Lparam>(window));
    return previous;
}

int32_t releaseCapture()
{
    WindowSystemState& state = windowSystem();
    Hwnd previous = state.capture;
    state.capture = 0;
    if (previous != 0)
        sendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    return 1;
}

Hwnd getCapture() { return windowSystem().capture; }

} // namespace plat
