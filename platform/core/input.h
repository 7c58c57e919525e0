// Pointer input. Backends call the entry points with screen coordinates; the core
// finds the target (the capture window, else the topmost showing window under the
// point, children inside their parents), converts to the target's coordinates, packs
// lParam (x low 16 bits, y high 16 bits, signed) and sends the message at once.
// A press on the same window within doubleClickTime of the previous press and
// within doubleClickDistance of it on both axes becomes WM_LBUTTONDBLCLK instead of
// WM_LBUTTONDOWN, and starts a new sequence. UI thread only.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

#include <cstdint>

namespace plat {

constexpr uint32_t doubleClickTime = 500; // milliseconds, inclusive
constexpr int32_t doubleClickDistance = 4; // pixels on each axis, inclusive

// Backend entry points for the primary button and pointer motion. A press first
// activates the target's top-level window (focus messages come before the press).
// After a move the backend is told the class cursor of the window under the pointer.
void pointerMove(int32_t screenX, int32_t screenY);
void pointerPress(int32_t screenX, int32_t screenY);
void pointerRelease(int32_t screenX, int32_t screenY);
// The button went up where the window system could not see it (after a window
// manager drag): no message, the button counts as up.
void pointerCancel();

// Where the pointer was last reported, screen coordinates.
Point getCursorPos();
// The primary button is down as far as the window system knows.
bool isPointerButtonDown();

// Pointer messages go to `window` wherever the pointer is. The window losing the
// capture gets WM_CAPTURECHANGED with lParam = the new one. Returns the previous
// capture window; 0 and no change for a dead window.
Hwnd setCapture(Hwnd window);
int32_t releaseCapture();
Hwnd getCapture();

// The topmost showing window under the screen point, children before parents; 0.
Hwnd windowFromPoint(Point screenPoint);

} // namespace plat
