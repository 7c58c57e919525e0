// The window system's internal records: classes, windows and the state shared by the
// core's files (focus, capture, pointer, settings). Only platform/core and
// platform/gdi include this; everyone else uses the operations.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/core/window_class.h"
#include "platform/gdi/surface.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace plat {

struct WindowClassRecord {
    uint32_t atom = 0;
    WindowClass info;
    int32_t windowCount = 0;
};

struct WindowRecord {
    Hwnd handle = 0;
    WindowClassRecord* windowClass = nullptr;
    WndProc proc = nullptr;
    Hwnd parent = 0;
    std::vector<Hwnd> children; // back to front
    Rect rect; // parent coordinates (screen coordinates at the top level)
    bool visible = false;
    bool minimized = false;
    bool destroying = false;
    std::string text; // GBK
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int32_t id = 0;
    int32_t userData = 0;
    std::unique_ptr<Surface> surface; // what the screen shows, window coordinates
    Rect dirty; // window coordinates; empty when valid
    bool erasePending = false;
};

struct LastPress {
    Hwnd window = 0;
    uint32_t time = 0;
    Point at;
};

struct WindowSystemState {
    // Ordered by handle, which is creation order: paint and purge walk it that way.
    std::map<Hwnd, std::unique_ptr<WindowRecord>> windows;
    std::vector<Hwnd> topLevelOrder; // back to front
    std::map<std::string, std::unique_ptr<WindowClassRecord>> classes; // key: lower-case name
    Hwnd focus = 0;
    Hwnd capture = 0;
    Hwnd active = 0;
    Point cursor;
    bool buttonDown = false;
    uint32_t keyModifiers = 0; // KeyModifier bits of the last key event
    std::set<uint32_t> keysDown; // virtual keys pressed and not yet released
    LastPress lastPress; // window 0: the next press starts a new sequence
    Hwnd cursorWindow = 0; // where the backend was last told a cursor
    Hcursor appliedCursor = 0;
    bool dragFullWindows = true;
    bool quitPending = false;
    int32_t quitCode = 0;
};

WindowSystemState& windowSystem();
// The live window, or null (never created, or destroyed).
WindowRecord* findWindow(Hwnd window);
WindowClassRecord* findClass(const std::string& className);
// Screen position of the window's top-left corner.
Point windowOrigin(const WindowRecord& record);
// The window and all its ancestors are visible and none is minimised.
bool isShowing(const WindowRecord& record);
Hwnd topLevelOf(Hwnd window);

// Where the native side reports a change itself (the window manager moved the
// window), `tellBackend` is false so the change is not echoed back.
void applyWindowRect(Hwnd window, const Rect& rect, bool repaint, bool tellBackend);
void applyShowState(Hwnd window, bool visible, bool minimized, bool tellBackend);

} // namespace plat
