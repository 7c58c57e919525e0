// Windows: creation and destruction, geometry and visibility, parent, text, window
// longs and the window procedure chain. UI thread only. A dead handle (never made,
// or destroyed) is refused by every operation with its failure result.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

class Surface;

// Creates a window of a registered class, hidden unless `style` has WS_VISIBLE.
// Inside the call the procedure receives WM_NCCREATE and WM_CREATE, whose lParam is
// a payload token of the CreateStruct (createStructFrom) holding `createParam`, then
// WM_SIZE and WM_MOVE. A WS_CHILD window needs a live parent; x, y are in the
// parent's coordinates (screen coordinates for a top-level window); negative sizes
// count as 0. Returns the handle, or 0 when the class or parent is unknown, when
// WM_NCCREATE returned 0 or WM_CREATE returned -1 (the window is then destroyed).
Hwnd createWindow(uint32_t exStyle, const std::string& className, const std::string& windowName,
    uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height, Hwnd parent, Handle menu,
    void* createParam);

// Sends WM_DESTROY and WM_WINDOW_DESTROYED to the window, destroys its children the
// same way (each ends with its own WM_NCDESTROY), then sends the window WM_NCDESTROY.
// Focus and capture inside the window are given up first. Afterwards the handle is
// dead: messages to it are dropped and queued ones discarded. 1 when done; 0 for a
// dead handle or a window already being destroyed.
int32_t destroyWindow(Hwnd window);
int32_t isWindow(Hwnd window);

// The parent, or 0 for a top-level or dead window.
Hwnd getParent(Hwnd window);
// Moves the window under `newParent` (0: top level), keeping its position numbers.
// Returns the previous parent (0 when it was top-level); 0 and no change when a
// handle is dead or the new parent is the window itself or one of its descendants.
Hwnd setParent(Hwnd window, Hwnd newParent);

// Screen rectangle. 1, or 0 for a dead window (out untouched).
int32_t getWindowRect(Hwnd window, Rect& out);
// (0, 0, width, height): windows have no frame of their own. 1 or 0.
int32_t getClientRect(Hwnd window, Rect& out);
int32_t screenToClient(Hwnd window, Point& point);
int32_t clientToScreen(Hwnd window, Point& point);

// Position in the parent's coordinates and size (negative counts as 0). Sends WM_SIZE
// when the size changed and WM_MOVE when the position changed; the surface follows
// the size keeping its content. With `repaint` nonzero the window is invalidated.
// 1, or 0 for a dead window.
int32_t moveWindow(Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height, int32_t repaint);

// Show codes SW_*: SW_HIDE hides; SW_SHOWNORMAL, SW_RESTORE, SW_SHOWDEFAULT,
// SW_SHOWMAXIMIZED show restored and activate; SW_SHOWNOACTIVATE shows restored;
// SW_SHOW shows and activates; SW_SHOWNA shows; SW_SHOWMINIMIZED, SW_MINIMIZE,
// SW_SHOWMINNOACTIVE show minimised. Sends WM_SHOWWINDOW when visibility changes and
// WM_SIZE (SIZE_MINIMIZED / SIZE_RESTORED) when minimising or restoring. Returns 1
// when the window was visible before, else 0.
int32_t showWindow(Hwnd window, int32_t showCode);
// The window and all its ancestors are visible (a minimised window is visible).
int32_t isWindowVisible(Hwnd window);
int32_t isIconic(Hwnd window);
// Moves a top-level window to the front of the others. 1 or 0.
int32_t bringWindowToTop(Hwnd window);

// Through WM_SETTEXT / WM_GETTEXT, so a class may keep its text itself. 1 or 0.
int32_t setWindowText(Hwnd window, const std::string& gbkText);
// The whole text; empty for a dead window.
std::string getWindowText(Hwnd window);
int32_t getWindowTextLength(Hwnd window);

// The procedure chain. setWindowProc returns the procedure it replaced (null for a
// dead window or a null procedure, which is refused).
WndProc setWindowProc(Hwnd window, WndProc procedure);
WndProc getWindowProc(Hwnd window);
// Calls `procedure` directly; 0 when it is null.
Lresult callWindowProc(WndProc procedure, Hwnd window, uint32_t message, Wparam wParam, Lparam lParam);

// Window longs. GWL_WNDPROC takes and returns procedure tokens (procedureToken),
// which stand for procedures in 32-bit cells; GWL_ID, GWL_STYLE, GWL_EXSTYLE and
// GWL_USERDATA are stored values. setWindowLong returns the previous value; both
// return 0 for a dead window, an unknown index or an unknown procedure token.
int32_t setWindowLong(Hwnd window, int32_t index, int32_t value);
int32_t getWindowLong(Hwnd window, int32_t index);
// The same procedure always has the same token; 0 for null.
int32_t procedureToken(WndProc procedure);
WndProc procedureFromToken(int32_t token);

// The window's surface (window coordinates), or null for a dead window. Owned by
// the window; valid until its next size change or its destruction. For backends
// and the drawing layers.
Surface* windowSurface(Hwnd window);

} // namespace plat
