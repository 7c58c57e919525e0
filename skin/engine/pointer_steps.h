// The pointer steps of single kinds, named by the kinds' traits (skin_kind_traits.h)
// and defined in the file of their event: pointer_move.cpp (hover), pointer_press.cpp,
// pointer_release.cpp. Each is a PointerStep; the states they move between are in the
// table of pointer_handling.h.
#pragma once

#include "skin/engine/pointer_scan.h"

// Moves.
bool hoverButtons(const PointerEvent& event);
bool hoverPageTabs(const PointerEvent& event);

// Presses.
bool pressButtons(const PointerEvent& event);
bool pressScrollBars(const PointerEvent& event);
bool pressPageTabs(const PointerEvent& event);

// Releases.
bool releaseButtons(const PointerEvent& event);
bool releaseScrollBars(const PointerEvent& event);
bool releaseCheckBoxes(const PointerEvent& event);
bool releaseComboBoxes(const PointerEvent& event);
bool releaseSpinBoxes(const PointerEvent& event);
bool releaseRatings(const PointerEvent& event);
bool releaseSwitches(const PointerEvent& event);
bool releaseStarToggles(const PointerEvent& event);
bool releaseListBoxes(const PointerEvent& event);
bool releaseSliders(const PointerEvent& event);
bool releaseListViews(const PointerEvent& event);
