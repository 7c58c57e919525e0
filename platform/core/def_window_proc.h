// The default window procedure: what a window does with a message its own procedure
// passes on. UI thread only.
#pragma once

#include "platform/core/handles.h"

namespace plat {

// WM_NCCREATE: 1. WM_CLOSE: destroys the window. WM_PAINT: validates. WM_SETTEXT,
// WM_GETTEXT, WM_GETTEXTLENGTH: the window's own text (WM_GETTEXT copies at most
// wParam - 1 bytes, never half a two-byte character, and returns the bytes copied).
// WM_NCLBUTTONDOWN with HTCAPTION or HTLEFT..HTBOTTOMRIGHT: the backend's move or
// resize loop, which may run until the button is released. WM_MOUSEWHEEL: a child
// sends it on to its parent and returns the parent's answer. Everything else: 0.
Lresult defWindowProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam);

} // namespace plat
