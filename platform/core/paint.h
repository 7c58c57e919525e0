// Paint scheduling: each window keeps one dirty rectangle; getMessage turns it into
// WM_PAINT when the queue is empty, and beginPaint/endPaint validate it. UI thread
// only.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

#include <cstdint>

namespace plat {

struct PaintStruct {
    Hdc hdc = 0;
    int32_t erase = 0;
    Rect paint; // what was invalid, window coordinates
};

// Adds `rect` (window coordinates; null = the whole window) to the dirty rectangle,
// clipped to the window. 1, or 0 for a dead window.
int32_t invalidateRect(Hwnd window, const Rect* rect, int32_t erase);
// Clears the dirty rectangle when `rect` is null or covers it; a part in the middle
// keeps the window invalid. 1 or 0.
int32_t validateRect(Hwnd window, const Rect* rect);
// 1 and the dirty rectangle when the window is invalid, else 0.
int32_t getUpdateRect(Hwnd window, Rect* out, int32_t erase);
// Sends WM_PAINT at once when the window is invalid and showing. 1 or 0.
int32_t updateWindow(Hwnd window);

// Validates the window and returns a device context drawing into its surface; the
// dirty rectangle is in `paint`. 0 for a dead window.
Hdc beginPaint(Hwnd window, PaintStruct& paint);
// Releases the device context of beginPaint. 1 or 0.
int32_t endPaint(Hwnd window, const PaintStruct& paint);

// The first window (creation order) that is invalid and showing, or 0. For the
// queue.
Hwnd windowNeedingPaint();

} // namespace plat
