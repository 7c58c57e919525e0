// Keyboard focus and the active top-level window. UI thread only.
#pragma once

#include "platform/core/handles.h"

namespace plat {

// Gives the focus to `window` (0: to no window). The window losing it gets
// WM_KILLFOCUS with wParam = the new one, the new one WM_SETFOCUS with wParam = the
// old one; a window in another top-level makes that top-level active. Returns the
// window that had the focus; 0 and no change for a dead window.
Hwnd setFocus(Hwnd window);
Hwnd getFocus();

// Brings the top-level window of `window` to the front and makes it active, giving
// it the focus unless the focus is already inside it. 1 or 0.
int32_t activateWindow(Hwnd window);
Hwnd getActiveWindow();

} // namespace plat
