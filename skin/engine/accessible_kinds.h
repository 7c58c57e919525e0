// What each control kind tells assistive technology, named by the kinds' traits
// (skin_kind_traits.h): its nodes in the window's accessible tree and the actions it
// performs. Actions run the kind's own pointer steps at the control's (or row's)
// centre, so a callback cannot tell them from a click. The tree is filled and the
// actions dispatched by accessible_tree.cpp.
#pragma once

#include "platform/core/accessible.h"
#include "skin/engine/pointer_scan.h"
#include "skin/engine/skin_records.h"

#include <cstdint>
#include <vector>

// A node's key: the kind (plus one, so no key is 0) in the top 5 bits, the control's
// number in the next 10 and a part (0 the control itself, else a row, cell or item) in
// the low 17. Controls and parts past those widths are left out of the tree.
constexpr int32_t accessibleMaxNumber = (1 << 10) - 1;
constexpr uint32_t accessibleMaxPart = (1u << 17) - 1;
// The part of a combo box's list and of a window's page tab list.
constexpr uint32_t accessibleListPart = accessibleMaxPart;

constexpr uint32_t skinAccessibleKey(SkinKind kind, int32_t number, uint32_t part = 0)
{
    return (static_cast<uint32_t>(kind) + 1) << 27 | static_cast<uint32_t>(number) << 17 | part;
}

struct SkinAccessibleTarget {
    SkinControlRef control;
    uint32_t part = 0;
};

// The control a key names, or number 0 for a key no control could have.
SkinAccessibleTarget skinAccessibleTarget(uint32_t key);

// Appends the nodes of control `number` (none for a kind the desktop shows by itself
// or a part of another node).
using AccessibleDescribe
    = void (*)(const SkinWindowRecord& window, int32_t number, std::vector<plat::AccessibleNode>& nodes);
// Performs the action on a part of control `number`: true when the control took it.
using AccessibleAct
    = bool (*)(const PointerEvent& event, int32_t number, uint32_t part, plat::AccessibleAction action);

struct SkinKindAccess {
    AccessibleDescribe describe = nullptr;
    AccessibleAct act = nullptr;
};

extern const SkinKindAccess labelAccess;
extern const SkinKindAccess buttonAccess;
extern const SkinKindAccess listViewAccess;
extern const SkinKindAccess checkBoxAccess;
extern const SkinKindAccess comboBoxAccess;
extern const SkinKindAccess textBlockAccess;
extern const SkinKindAccess pictureAccess;
extern const SkinKindAccess progressBarAccess;
extern const SkinKindAccess listBoxAccess;
extern const SkinKindAccess sliderAccess;
extern const SkinKindAccess pageTabAccess;
extern const SkinKindAccess switchAccess;
extern const SkinKindAccess starToggleAccess;
extern const SkinKindAccess spinBoxAccess;
extern const SkinKindAccess ratingAccess;
// Scroll bars (a list's arrows, which the list's rows make needless) and edits (the
// native entry GTK exposes itself).
extern const SkinKindAccess noAccess;
