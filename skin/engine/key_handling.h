// Keys and the wheel in skinned windows. The window procedure hands WM_KEYDOWN,
// WM_MOUSEWHEEL and (to choose the list the keys move) WM_LBUTTONDOWN here; what no
// control takes goes on to the host. The kinds that take them are those whose traits
// line names a key or wheel step (key_steps.h): list views, list boxes, combo boxes.
// key_handling.cpp holds the keys, wheel_handling.cpp the wheel.
//
// Keys, to the window's key list (the last list pressed, else its first list that is
// not disabled, in kind order), when not disabled:
//   Up / Down            selection - / + 1 (none selected: the first row)
//   Page Up / Page Down  selection - / + the rows shown
//   Home / End           the first / the last row
//                        (each scrolls the list just enough to show the selection, and
//                        repaints it, as a click's selection is painted; no callback)
//   Enter                list view: the selected row as a click on it (check mark
//                        flipped, onClick); list box: onClick; combo box: as a click on
//                        it (opens, or closes on its selection)
//   Escape               an open combo box closes; else not taken
// A combo box moves through its items the same way, six to a page. A held key repeats
// its move; Enter and Escape act once per press (a repeat of theirs is taken and does
// nothing).
//
// Wheel, to the first list under the pointer in kind order, when not disabled: three
// rows a notch through the offsets its scroll arrows move (away from the user scrolls
// up), repainted as an arrow's step. A closed combo box takes no wheel.
#pragma once

#include "skin/engine/key_steps.h"
#include "skin/engine/pointer_scan.h"

#include <cstdint>

// Rows a wheel notch scrolls.
constexpr int32_t wheelRows = 3;

// WM_KEYDOWN: the window's key list takes the key or not.
bool keyDown(const KeyEvent& event);

// WM_LBUTTONDOWN: a press on a list that is not disabled makes it the key list and
// takes the keyboard focus from a text box of the window to the host, as a list
// control takes it when clicked.
void notePressForKeys(const PointerEvent& event);

// WM_MOUSEWHEEL at the event's point (host coordinates), `delta` in 120ths of a notch;
// true when a list took it.
bool wheelTurned(const PointerEvent& event, int32_t delta);
