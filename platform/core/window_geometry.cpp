// Window geometry and visibility: rectangles, moves, show states, z-order.
#include "platform/backend/backend.h"
#include "platform/core/focus.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "platform/core/window_record.h"
#include "platform/core/window_system.h"

#include <algorithm>

namespace plat {

namespace {

bool focusInside(Hwnd root)
{
    WindowRecord* record = findWindow(windowSystem().focus);
    for (size_t depth = 0; record && depth <= windowSystem().windows.size(); ++depth) {
        if (record->handle == root)
            return true;
        record = findWindow(record->parent);
    }
    return false;
}

NativeShow nativeShowOf(const WindowRecord& record)
{
    if (!record.visible)
        return NativeShow::Hidden;
    return record.minimized ? NativeShow::Minimized : NativeShow::Normal;
}

} // namespace

void applyWindowRect(Hwnd window, const Rect& requested, bool repaint, bool tellBackend)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return;
    Rect rect = rectFromSize(
        requested.left, requested.top, std::max(requested.width(), 0), std::max(requested.height(), 0));
    Rect old = record->rect;
    bool moved = rect.left != old.left || rect.top != old.top;
    bool sized = rect.width() != old.width() || rect.height() != old.height();
    record->rect = rect;
    if (sized) {
        if (record->surface)
            record->surface->resize(rect.width(), rect.height());
        else
            record->surface = Surface::create(rect.width(), rect.height());
        record->dirty = intersectRect(record->dirty, rectFromSize(0, 0, rect.width(), rect.height()));
    }
    if (tellBackend && (moved || sized)) {
        if (Backend* backend = installedBackend())
            backend->moveWindow(window, rect);
    }
    if (repaint)
        invalidateRect(window, nullptr, 1);
    if (sized)
        sendMessage(window, WM_SIZE, SIZE_RESTORED, makePointLparam(rect.width(), rect.height()));
    if (moved)
        sendMessage(window, WM_MOVE, 0, makePointLparam(rect.left, rect.top));
}

void applyShowState(Hwnd window, bool visible, bool minimized, bool tellBackend)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return;
    bool wasShowing = isShowing(*record);
    bool visibilityChanged = record->visible != visible;
    bool minimizeChanged = record->minimized != minimized;
    record->visible = visible;
    record->minimized = minimized;
    bool showing = isShowing(*record);
    if (showing && !wasShowing)
        invalidateRect(window, nullptr, 1);
    if (!showing && focusInside(window))
        setFocus(0);
    if (tellBackend && (visibilityChanged || minimizeChanged)) {
        if (Backend* backend = installedBackend()) {
            if (WindowRecord* current = findWindow(window))
                backend->showWindow(window, nativeShowOf(*current));
        }
    }
    if (visibilityChanged)
        sendMessage(window, WM_SHOWWINDOW, visible ? 1 : 0, 0);
    if (minimizeChanged) {
        if (WindowRecord* current = findWindow(window))
            sendMessage(window, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                makePointLparam(current->rect.width(), current->rect.height()));
    }
}

int32_t getWindowRect(Hwnd window, Rect& out)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    Point origin = windowOrigin(*record);
    out = rectFromSize(origin.x, origin.y, record->rect.width(), record->rect.height());
    return 1;
}

int32_t getClientRect(Hwnd window, Rect& out)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    out = rectFromSize(0, 0, record->rect.width(), record->rect.height());
    return 1;
}

int32_t screenToClient(Hwnd window, Point& point)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    Point origin = windowOrigin(*record);
    point.x -= origin.x;
    point.y -= origin.y;
    return 1;
}

int32_t clientToScreen(Hwnd window, Point& point)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    Point origin = windowOrigin(*record);
    point.x += origin.x;
    point.y += origin.y;
    return 1;
}

int32_t moveWindow(Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height, int32_t repaint)
{
    if (!findWindow(window))
        return 0;
    applyWindowRect(window, rectFromSize(x, y, std::max(width, 0), std::max(height, 0)), repaint != 0, true);
    return 1;
}

int32_t showWindow(Hwnd window, int32_t showCode)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    int32_t wasVisible = record->visible ? 1 : 0;
    bool visible = true;
    bool minimized = record->minimized;
    bool activate = false;
    switch (showCode) {
    case SW_HIDE:
        visible = false;
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        minimized = false;
        activate = true;
        break;
    case SW_SHOWNOACTIVATE:
        minimized = false;
        break;
    case SW_SHOW:
        activate = true;
        break;
    case SW_SHOWNA:
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        minimized = true;
        break;
    default:
        return wasVisible;
    }
    applyShowState(window, visible, minimized, true);
    WindowRecord* current = findWindow(window);
    if (activate && current && current->parent == 0 && isShowing(*current))
        activateWindow(window);
    return wasVisible;
}

int32_t isWindowVisible(Hwnd window)
{
    const WindowRecord* record = findWindow(window);
    for (size_t depth = 0; record && depth <= windowSystem().windows.size(); ++depth) {
        if (!record->visible)
            return 0;
        if (record->parent == 0)
            return 1;
        record = findWindow(record->parent);
    }
    return 0;
}

int32_t isIconic(Hwnd window)
{
    WindowRecord* record = findWindow(window);
    return record && record->minimized ? 1 : 0;
}

int32_t bringWindowToTop(Hwnd window)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    std::vector<Hwnd>* siblings = &windowSystem().topLevelOrder;
    if (WindowRecord* parent = findWindow(record->parent))
        siblings = &parent->children;
    siblings->erase(std::remove(siblings->begin(), siblings->end(), window), siblings->end());
    siblings->push_back(window);
    if (Backend* backend = installedBackend())
        backend->raiseWindow(window);
    return 1;
}

Surface* windowSurface(Hwnd window)
{
    WindowRecord* record = findWindow(window);
    return record ? record->surface.get() : nullptr;
}

} // namespace plat
