// The keyboard focus among a window's own controls, for those who work without the
// pointer and the screen readers that follow them. Tab / Shift+Tab move it through the
// controls that take input (those the accessible tree marks focusable) in creation
// order, round from the last to the first (a text box on the way takes the focus into
// its native entry, whose own Tab is the desktop's); Space and Enter act on the focused control
// as a click (a focused list keeps its own keys: Enter its row, the arrows its
// selection). Until Tab is first pressed no control has the focus, and Space, Enter and
// every other key do what they did.
#pragma once

#include "skin/engine/key_steps.h"
#include "skin/engine/skin_records.h"

#include <vector>

// The controls Tab visits, in order.
std::vector<SkinControlRef> focusableControls(const SkinWindowRecord& window);

// Tab, Shift+Tab, Space and Enter: true when the focus took the key.
bool focusKey(const KeyEvent& event);
