// Keys and the wheel in skinned windows. The window procedure hands WM_KEYDOWN,
// WM_MOUSEWHEEL and (to choose the list the keys move) WM_LBUTTONDOWN here; what no
// list takes goes on to the host. One handler per control kind: list views, list boxes
// and combo boxes answer, every other kind takes nothing (the primary templates).
// key_handling.cpp holds the keys, wheel_handling.cpp the wheel.
//
// Keys, to the window's key list (the last list pressed, else its first list view,
// list box, combo box), when not disabled:
//   Up / Down            selection - / + 1 (none selected: the first row)
//   Page Up / Page Down  selection - / + the rows shown
//   Home / End           the first / the last row
//                        (each scrolls the list just enough to show the selection, and
//                        repaints it, as a click's selection is painted; no callback)
//   Enter                list view: the selected row as a click on it (check mark
//                        flipped, onClick); list box: onClick; combo box: as a click on
//                        it (opens, or closes on its selection)
//   Escape               an open combo box closes; else not taken
// A held key repeats its move; Enter and Escape act once per press (a repeat of theirs
// is taken and does nothing).
// A combo box moves through its items the same way, six to a page.
//
// Wheel, to the first list under the pointer (open combo boxes, list views, list boxes),
// when not disabled: three rows a notch through the offsets its scroll arrows move
// (away from the user scrolls up), repainted as an arrow's step. A closed combo box
// takes no wheel.
#pragma once

#include "skin/engine/pointer_handling.h"

#include <cstdint>

// One key for window number `window`.
struct KeyEvent {
    int32_t window = 0;
    plat::Hwnd host = 0;
    uint32_t virtualKey = 0;
    bool repeat = false; // the key is held down and repeating
};

// Rows a wheel notch scrolls.
constexpr int32_t kWheelRows = 3;

// The key for control `number` of the kind; true when the control took it.
template <class Record> bool controlKey(const KeyEvent&, int32_t) { return false; }
template <> bool controlKey<SkinListView>(const KeyEvent& event, int32_t number);
template <> bool controlKey<SkinListBox>(const KeyEvent& event, int32_t number);
template <> bool controlKey<SkinComboBox>(const KeyEvent& event, int32_t number);

// `notches` of the wheel (positive: away from the user) over control `number` of the
// kind at the event's point; true when the control took them.
template <class Record> bool controlWheel(const PointerEvent&, int32_t, int32_t) { return false; }
template <> bool controlWheel<SkinListView>(const PointerEvent& event, int32_t number, int32_t notches);
template <> bool controlWheel<SkinListBox>(const PointerEvent& event, int32_t number, int32_t notches);
template <> bool controlWheel<SkinComboBox>(const PointerEvent& event, int32_t number, int32_t notches);

// WM_KEYDOWN: the window's key list takes the key or not.
bool keyDown(const KeyEvent& event);

// WM_LBUTTONDOWN: a press on a list that is not disabled makes it the key list and
// takes the keyboard focus from a text box of the window to the host, as a list
// control takes it when clicked.
void notePressForKeys(const PointerEvent& event);

// WM_MOUSEWHEEL at the event's point (host coordinates), `delta` in 120ths of a notch;
// true when a list took it.
bool wheelTurned(const PointerEvent& event, int32_t delta);
