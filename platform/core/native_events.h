// What a backend reports that the desktop did to a window by itself: the window
// manager moved or resized it, the user asked it to close, minimised or restored it,
// or the focus left or entered the program. UI thread only.
#pragma once

#include "platform/backend/backend.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"

namespace plat {

// The window now has this rectangle (parent coordinates): WM_SIZE / WM_MOVE as for
// moveWindow, without telling the backend back.
void nativeWindowConfigured(Hwnd window, const Rect& rect);
// Sends WM_CLOSE (whose default destroys the window).
void nativeCloseRequested(Hwnd window);
// The desktop changed the show state (taskbar minimise, restore).
void nativeShowChanged(Hwnd window, NativeShow show);
// A top-level window of ours became active (it gets the focus), or, with 0, the
// desktop's focus went to another program (the focus window loses it).
void nativeActivated(Hwnd topLevel);

} // namespace plat
