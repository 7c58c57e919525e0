// Device contexts: window contexts draw straight into the window's surface, memory
// contexts into the bitmap selected into them (a 1x1 default bitmap at first), and
// the screen context (getDc(0)) draws nothing but serves as a reference for
// compatible contexts and bitmaps. UI thread only.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/gdi/colorref.h"

#include <cstdint>

namespace plat {

class Surface;

// A context on the window's surface (0 for a dead window); getDc(0) is the screen.
Hdc getDc(Hwnd window);
// Frees a context of getDc, or a memory context (so no context leaks whichever call
// a caller uses). 1, or 0 for a dead context or a window context of another window.
int32_t releaseDc(Hwnd window, Hdc hdc);
// A memory context with the default bitmap, stock white brush and system font
// selected; `reference` may be 0 or any live context. 0 for a dead reference.
Hdc createCompatibleDc(Hdc reference);
// Frees any context; objects it held are deselected (and freed if deleted). 1 or 0.
int32_t deleteDc(Hdc hdc);

// Selects a bitmap (memory contexts only; a bitmap lives in one context at a time),
// brush or font and returns the object it displaced, or 0 when refused.
Hgdiobj selectObject(Hdc hdc, Hgdiobj object);
// The selected object of the type (OBJ_BITMAP, OBJ_BRUSH, OBJ_FONT), or 0.
Hgdiobj getCurrentObject(Hdc hdc, uint32_t objectType);

// Return the previous colour; CLR_INVALID for a dead context.
Colorref setBkColor(Hdc hdc, Colorref colour);
Colorref getBkColor(Hdc hdc);
Colorref setTextColor(Hdc hdc, Colorref colour);
Colorref getTextColor(Hdc hdc);

constexpr int32_t HORZRES = 8;
constexpr int32_t VERTRES = 10;
constexpr int32_t BITSPIXEL = 12;
constexpr int32_t PLANES = 14;
constexpr int32_t LOGPIXELSX = 88;
constexpr int32_t LOGPIXELSY = 90;
// Screen size, 32 bits per pixel, 1 plane, 96 pixels per inch; 0 otherwise.
int32_t getDeviceCaps(Hdc hdc, int32_t index);

// The surface a context draws on (the window's, or the selected bitmap's), or null
// for the screen or a dead context or window. For the drawing layers.
Surface* dcSurface(Hdc hdc);
// The window of a window context, else 0.
Hwnd dcWindow(Hdc hdc);
// Whoever drew on the context's surface itself (the drawing layers) calls this, so
// a window's changed region reaches the backend. `rect` is in context coordinates.
void notifyDcDrawn(Hdc hdc, const Rect& rect);

} // namespace plat
