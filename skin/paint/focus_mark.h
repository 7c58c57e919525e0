// The keyboard focus's mark: a 1-pixel dotted rectangle inside the focused control (a
// list's selected row when one shows), drawn by the control's surface as it ends, so
// every paint of that control keeps it. No mark without a focused control: pictures
// stay as they were.
#pragma once

#include "gfx/gfx_graphics.h"
#include "skin/engine/skin_records.h"

#include <optional>

// The record's rect of a control, or null when it is gone.
const SkinRect* skinControlRect(const SkinWindowRecord& window, SkinControlRef control);

// The mark's rectangle in the coordinates of a surface at `surface`, when the focused
// control is the one painted there.
std::optional<SkinRect> focusMarkIn(const SkinWindowRecord& window, const SkinRect& surface);

// Dots on every other pixel of the rectangle's edges in the window's text colour,
// white between.
void drawFocusMark(GfxGraphics& graphics, const SkinWindowRecord& window, const SkinRect& mark);
