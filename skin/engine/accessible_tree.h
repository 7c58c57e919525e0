// A skinned window's answer to assistive technology: the tree of its controls, the
// actions on them and the change notices after a repaint. The window procedure answers
// WM_GETACCESSIBLETREE and WM_ACCESSIBLEACTION here; repaintControl reports changes.
#pragma once

#include "platform/core/accessible.h"
#include "skin/engine/pointer_scan.h"
#include "skin/engine/skin_records.h"

#include <cstdint>
#include <vector>

// The window's controls in creation order (a control added to the table some other
// way follows, in kind order).
std::vector<SkinControlRef> skinControlsInOrder(const SkinWindowRecord& window);

// Fills root's children from the window's records, in creation order, each kind as its
// traits describe it.
void fillSkinAccessibleTree(const SkinWindowRecord& window, plat::AccessibleNode& root);

// The action on the node `key` through its kind: 1 when done, 0 otherwise.
plat::Lresult performSkinAccessibleAction(
    const PointerEvent& event, uint32_t key, plat::AccessibleAction action);

// Control `number` of a kind was repainted: tells the desktop what may have changed.
void noteSkinAccessibleChange(SkinKind kind, int32_t windowNumber, int32_t number);
