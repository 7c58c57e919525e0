// The control operations' internal routines that the engine calls too: the caption
// button actions (caption clicks and double-clicks), page switching (a page tab's
// press), reading a window's text and giving an edit child its font.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

// button 1 minimise, 2 maximise/restore, 3 close. Calls the window's captionHook with
// (windowNumber, button, value) first, then the default action unless the frame style
// switches it off. A number outside the registry does nothing.
void captionButtonAction(int32_t windowNumber, int32_t button, int32_t value);

// Shows tab t's page window (restore) and hides every other tab's live page window.
// Returns the number of page tabs of the window (0 for a number outside the registry).
int32_t showPage(int32_t windowNumber, int32_t tabNumber);

// A new copy of the window's whole text; empty when it has none.
std::string readWindowText(plat::Hwnd window);

// Makes a font (height, or 20 when not given; weight 700 when bold; character set 134)
// and sets it on the edit child with an immediate redraw, deleting the font it had.
// Returns the new font handle (0 when none could be made).
plat::Hfont applyEditFont(plat::Hwnd edit, const std::string& faceName, int32_t height, int32_t heightGiven,
    int32_t bold, int32_t italic, int32_t underline, int32_t strikeOut, int32_t width, int32_t escapement);
