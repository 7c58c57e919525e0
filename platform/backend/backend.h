// The display backend interface: what the window system core asks of the desktop it
// runs on. The core owns every window's state and surface; a backend mirrors them on
// native windows (GTK) or keeps them in memory (headless), feeds input back through
// the core's entry points (core/input.h, core/native_events.h) and blocks in
// waitForEvents. Only wake() may be called from another thread.
#pragma once

#include "platform/core/accessible.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class NativeShow { Hidden, Normal, Minimized };

// What a backend needs to create the native side of a window. The rectangle is in
// the parent's coordinates (screen coordinates for a top-level window).
struct NativeWindowInfo {
    Hwnd window = 0;
    Hwnd parent = 0;
    Rect rect;
    uint32_t style = 0;
    std::string className;
    std::string title; // GBK
};

// One entry of a pop-up menu; a submenu holds its entries in children.
struct MenuEntry {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    uint32_t id = 0;
    std::string text; // GBK
    bool checked = false;
    bool disabled = false;
    std::vector<MenuEntry> children;
};

enum class TrayOperation { Add, Modify, Delete };

// A notification-area icon. Events on it reach `window` as `callbackMessage` with
// wParam = id and lParam = the pointer message (WM_LBUTTONUP, ...).
struct TrayIconData {
    Hwnd window = 0;
    uint32_t id = 0;
    uint32_t callbackMessage = 0;
    Hicon icon = 0;
    std::string tip; // GBK
};

// A native text-entry child: the core's Edit window `edit` inside `parent`. The core
// keeps the text model; positions count bytes of the GBK text.
struct NativeEditInfo {
    Hwnd edit = 0;
    Hwnd parent = 0;
    Rect rect; // parent coordinates
    uint32_t style = 0; // ES_* and WS_*; ES_READONLY follows EM_SETREADONLY
    std::string text; // GBK
    int32_t selectionStart = 0;
    int32_t selectionEnd = 0;
    Hfont font = 0; // 0: the system font
    // COLORREF text and background colours the edit last painted with (what its parent
    // answered to WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC); 0xFFFFFFFF before its first paint.
    uint32_t textColour = 0xFFFFFFFFu;
    uint32_t backgroundColour = 0xFFFFFFFFu;
};

enum class WaitResult {
    Events, // something happened (native events were handled, or wake() was called)
    Idle // nothing can ever arrive: the caller stops waiting (headless with no script)
};

class Backend {
public:
    virtual ~Backend() = default;

    // Native windows. Every core window is announced, children included; the
    // backend decides what it needs a native object for.
    virtual void createWindow(const NativeWindowInfo& info) = 0;
    virtual void destroyWindow(Hwnd window) = 0;
    virtual void moveWindow(Hwnd window, const Rect& rect) = 0; // parent coordinates
    virtual void showWindow(Hwnd window, NativeShow show) = 0;
    virtual void raiseWindow(Hwnd window) = 0;
    virtual void setParent(Hwnd window, Hwnd parent) = 0;
    virtual void setTitle(Hwnd window, const std::string& gbkTitle) = 0;
    virtual void setFocus(Hwnd window) = 0; // 0: no window of ours has the focus

    // The region (window coordinates) of the window's surface that changed.
    virtual void present(Hwnd window, const Rect& region) = 0;
    // The pointer over `window` shows `cursor` (a cursor handle of the shell layer).
    virtual void setCursor(Hwnd window, Hcursor cursor) = 0;

    // Moves (HTCAPTION) or resizes (HTLEFT..HTBOTTOMRIGHT) the window with the
    // pointer. A backend either runs the loop here until the button is released
    // (headless, through core/move_size.h) or hands it to the window manager and
    // returns at once (GTK).
    virtual void moveSizeLoop(Hwnd window, int32_t hitCode) = 0;

    // Modal: returns the chosen command id, or 0 when the menu was dismissed.
    virtual uint32_t trackPopupMenu(Hwnd owner, const std::vector<MenuEntry>& entries, Point screenPoint) = 0;
    // Modal: returns the button pressed (IDYES 6, IDNO 7, IDOK 1, ...), 0 on failure.
    virtual int32_t messageBox(Hwnd owner, const std::string& text, const std::string& caption, uint32_t type)
        = 0;
    // 1 when done, 0 when it failed.
    virtual int32_t trayIcon(TrayOperation operation, const TrayIconData& data) = 0;
    // 1 when the desktop accepted the address, 0 otherwise.
    virtual int32_t openUri(const std::string& uri) = 0;

    virtual Rect screenRect() = 0;
    virtual Rect workArea() = 0;
    virtual Rect taskbarRect() = 0;

    // 1 when the native entry was made, 0 otherwise (the core then keeps the text).
    virtual int32_t createNativeEdit(const NativeEditInfo& info) = 0;
    // The edit's text, selection, style or font changed in the core; a backend with a
    // native entry mirrors it. Typed text comes back through nativeEditTyped
    // (core/edit_control.h).
    virtual void updateNativeEdit(const NativeEditInfo& info) { (void)info; }

    // Node `key` of the window's accessible tree changed (core/accessible.h); a backend
    // that shows the tree to assistive technology reads it again and announces it.
    virtual void accessibleChanged(Hwnd window, uint32_t key, AccessibleChange change)
    {
        (void)window;
        (void)key;
        (void)change;
    }

    // Blocks until wake() is called or native events were handled. The core calls
    // it only when its queue is empty and no window needs painting.
    virtual WaitResult waitForEvents() = 0;
    // Makes a waitForEvents in progress (or the next one) return. Thread-safe.
    virtual void wake() = 0;
    // Milliseconds of a monotonic clock; message times and double-clicks use it.
    virtual uint32_t now() = 0;
};

} // namespace plat
