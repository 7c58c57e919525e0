// Window creation and destruction, and the registry lookups the core's files share.
// Every message sent here may re-enter and destroy anything, so records are looked up
// afresh after each send and no pointer into the registry is kept across one.
#include "platform/backend/backend.h"
#include "platform/core/edit_control.h"
#include "platform/core/focus.h"
#include "platform/core/handle_counter.h"
#include "platform/core/input.h"
#include "platform/core/message_payload.h"
#include "platform/core/message_queue.h"
#include "platform/core/message_queue_internal.h"
#include "platform/core/messages.h"
#include "platform/core/process_state.h"
#include "platform/core/window.h"
#include "platform/core/window_record.h"
#include "platform/core/window_system.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>

namespace plat {

// --- registry ------------------------------------------------------------------

WindowSystemState& windowSystem()
{
    static ProcessState<WindowSystemState> state;
    return state.get();
}

WindowRecord* findWindow(Hwnd window)
{
    if (window == 0)
        return nullptr;
    auto& windows = windowSystem().windows;
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : it->second.get();
}

Point windowOrigin(const WindowRecord& record)
{
    Point origin { record.rect.left, record.rect.top };
    const WindowRecord* parent = findWindow(record.parent);
    // Bounded by the number of windows: setParent refuses cycles.
    for (size_t depth = 0; parent && depth < windowSystem().windows.size(); ++depth) {
        origin.x += parent->rect.left;
        origin.y += parent->rect.top;
        parent = findWindow(parent->parent);
    }
    return origin;
}

bool isShowing(const WindowRecord& record)
{
    const WindowRecord* current = &record;
    for (size_t depth = 0; current && depth <= windowSystem().windows.size(); ++depth) {
        if (!current->visible || current->minimized)
            return false;
        current = findWindow(current->parent);
    }
    return true;
}

Hwnd topLevelOf(Hwnd window)
{
    WindowRecord* record = findWindow(window);
    for (size_t depth = 0; record && record->parent != 0 && depth < windowSystem().windows.size(); ++depth) {
        WindowRecord* parent = findWindow(record->parent);
        if (!parent)
            break;
        record = parent;
    }
    return record ? record->handle : 0;
}

namespace {

void detachFromParent(WindowRecord& record)
{
    WindowSystemState& state = windowSystem();
    std::vector<Hwnd>* siblings = &state.topLevelOrder;
    if (WindowRecord* parent = findWindow(record.parent))
        siblings = &parent->children;
    siblings->erase(std::remove(siblings->begin(), siblings->end(), record.handle), siblings->end());
}

Lparam sizeLparam(const Rect& rect) { return makePointLparam(rect.width(), rect.height()); }

// Drops the record and every reference to it. No message is sent.
void removeRecord(Hwnd window)
{
    WindowSystemState& state = windowSystem();
    WindowRecord* record = findWindow(window);
    if (!record)
        return;
    detachFromParent(*record);
    if (record->windowClass)
        --record->windowClass->windowCount;
    if (state.focus == window)
        state.focus = 0;
    if (state.capture == window)
        state.capture = 0;
    if (state.active == window)
        state.active = 0;
    if (state.lastPress.window == window)
        state.lastPress = LastPress {};
    if (state.cursorWindow == window)
        state.cursorWindow = 0;
    state.windows.erase(window);
    queueWindowRemoved(window);
    if (Backend* backend = installedBackend())
        backend->destroyWindow(window);
}

void destroyTree(Hwnd window)
{
    WindowRecord* record = findWindow(window);
    if (!record || record->destroying)
        return;
    record->destroying = true;
    sendMessage(window, WM_DESTROY, 0, 0);
    sendMessage(window, WM_WINDOW_DESTROYED, 0, 0);
    if (WindowRecord* self = findWindow(window)) {
        std::vector<Hwnd> children = self->children;
        for (Hwnd child : children)
            destroyTree(child);
    }
    sendMessage(window, WM_NCDESTROY, 0, 0);
    // A child made by a handler during the destruction goes with its parent.
    if (WindowRecord* self = findWindow(window)) {
        std::vector<Hwnd> late = self->children;
        for (Hwnd child : late)
            destroyTree(child);
    }
    removeRecord(window);
}

bool isInSubtree(Hwnd candidate, Hwnd root)
{
    WindowRecord* record = findWindow(candidate);
    for (size_t depth = 0; record && depth <= windowSystem().windows.size(); ++depth) {
        if (record->handle == root)
            return true;
        record = findWindow(record->parent);
    }
    return false;
}

} // namespace

// --- public operations ---------------------------------------------------------

Hwnd createWindow(uint32_t exStyle, const std::string& className, const std::string& windowName,
    uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height, Hwnd parent, Handle,
    void* createParam)
{
    WindowSystemState& state = windowSystem();
    WindowClassRecord* windowClass = findClass(className);
    // The platform's own classes (Edit) register themselves on first use.
    if (!windowClass && registerPlatformClass(className))
        windowClass = findClass(className);
    if (!windowClass)
        return 0;
    if (parent != 0 && !findWindow(parent))
        return 0;
    if ((style & WS_CHILD) && parent == 0)
        return 0;
    width = std::max(width, 0);
    height = std::max(height, 0);

    auto record = std::make_unique<WindowRecord>();
    Hwnd window = newHandle();
    record->handle = window;
    record->windowClass = windowClass;
    record->proc = windowClass->info.windowProc;
    record->parent = parent;
    record->rect = rectFromSize(x, y, width, height);
    record->text = windowName;
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    record->surface = Surface::create(width, height);
    ++windowClass->windowCount;
    state.windows[window] = std::move(record);
    if (WindowRecord* parentRecord = findWindow(parent))
        parentRecord->children.push_back(window);
    else
        state.topLevelOrder.push_back(window);
    queueWindowCreated(window);

    if (Backend* backend = installedBackend()) {
        NativeWindowInfo info;
        info.window = window;
        info.parent = parent;
        info.rect = rectFromSize(x, y, width, height);
        info.style = style;
        info.className = windowClass->info.className;
        info.title = windowName;
        backend->createWindow(info);
    }

    CreateStruct create;
    create.createParam = createParam;
    create.parent = parent;
    create.style = style;
    create.exStyle = exStyle;
    create.className = className;
    create.windowName = windowName;
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    {
        PayloadBinding binding(PayloadKind::CreateStruct, &create);
        if (sendMessage(window, WM_NCCREATE, 0, binding.token()) == 0) {
            destroyWindow(window);
            return 0;
        }
        if (!findWindow(window))
            return 0;
        if (sendMessage(window, WM_CREATE, 0, binding.token()) == -1) {
            destroyWindow(window);
            return 0;
        }
    }
    WindowRecord* created = findWindow(window);
    if (!created)
        return 0;
    Rect rect = created->rect;
    sendMessage(window, WM_SIZE, SIZE_RESTORED, sizeLparam(rect));
    sendMessage(window, WM_MOVE, 0, makePointLparam(rect.left, rect.top));
    if ((style & WS_VISIBLE) && findWindow(window))
        showWindow(window, SW_SHOW);
    return findWindow(window) ? window : 0;
}

int32_t destroyWindow(Hwnd window)
{
    WindowSystemState& state = windowSystem();
    WindowRecord* record = findWindow(window);
    if (!record || record->destroying)
        return 0;
    if (state.focus != 0 && isInSubtree(state.focus, window))
        setFocus(0);
    if (state.capture != 0 && isInSubtree(state.capture, window))
        releaseCapture();
    if (state.active != 0 && isInSubtree(state.active, window))
        state.active = 0;
    destroyTree(window);
    return 1;
}

int32_t isWindow(Hwnd window) { return findWindow(window) ? 1 : 0; }

Hwnd getParent(Hwnd window)
{
    WindowRecord* record = findWindow(window);
    return record ? record->parent : 0;
}

Hwnd setParent(Hwnd window, Hwnd newParent)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    if (newParent != 0 && (!findWindow(newParent) || isInSubtree(newParent, window)))
        return 0;
    Hwnd previous = record->parent;
    if (previous == newParent)
        return previous;
    detachFromParent(*record);
    record->parent = newParent;
    if (WindowRecord* parent = findWindow(newParent))
        parent->children.push_back(window);
    else
        windowSystem().topLevelOrder.push_back(window);
    if (Backend* backend = installedBackend())
        backend->setParent(window, newParent);
    return previous;
}

// --- reset -----------------------------------------------------------------------

void resetWindowSystem()
{
    WindowSystemState& state = windowSystem();
    std::vector<Hwnd> handles;
    for (auto& entry : state.windows)
        handles.push_back(entry.first);
    state.windows.clear();
    if (Backend* backend = installedBackend()) {
        for (Hwnd window : handles)
            backend->destroyWindow(window);
    }
    resetProcessState();
}

} // namespace plat
