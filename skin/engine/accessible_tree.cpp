// The accessible tree of a skinned window, its actions and change notices
// (accessible_tree.h).
#include "skin/engine/accessible_tree.h"

#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_kind_traits.h"
#include "skin/engine/skin_registry.h"

#include <algorithm>
#include <cstddef>

std::vector<SkinControlRef> skinControlsInOrder(const SkinWindowRecord& window)
{
    std::vector<SkinControlRef> order;
    for (const SkinControlRef& control : window.creationOrder) {
        if (control.number >= 1 && control.number <= window.controls.count(control.kind))
            order.push_back(control);
    }
    for (int32_t code = 0; code < skinKindCount; ++code) {
        const SkinKind kind = static_cast<SkinKind>(code);
        for (int32_t number = 1; number <= window.controls.count(kind); ++number) {
            const SkinControlRef control { kind, number };
            if (std::find(window.creationOrder.begin(), window.creationOrder.end(), control)
                == window.creationOrder.end())
                order.push_back(control);
        }
    }
    return order;
}

void fillSkinAccessibleTree(const SkinWindowRecord& window, plat::AccessibleNode& root)
{
    for (const SkinControlRef& control : skinControlsInOrder(window)) {
        if (control.number > accessibleMaxNumber)
            continue;
        const SkinKindTraits& traits = skinKindTable[static_cast<std::size_t>(control.kind)];
        traits.accessible->describe(window, control.number, root.children);
    }
}

plat::Lresult performSkinAccessibleAction(
    const PointerEvent& event, uint32_t key, plat::AccessibleAction action)
{
    const SkinAccessibleTarget target = skinAccessibleTarget(key);
    if (target.control.number < 1)
        return 0;
    const SkinKindTraits& traits = skinKindTable[static_cast<std::size_t>(target.control.kind)];
    return traits.accessible->act(event, target.control.number, target.part, action) ? 1 : 0;
}

namespace {

plat::AccessibleChange changeOf(SkinKind kind)
{
    switch (kind) {
    case SkinKind::Label:
    case SkinKind::TextBlock:
        return plat::AccessibleChange::Text;
    case SkinKind::ProgressBar:
    case SkinKind::Slider:
    case SkinKind::SpinBox:
    case SkinKind::Rating:
        return plat::AccessibleChange::Value;
    case SkinKind::ListView:
    case SkinKind::ListBox:
    case SkinKind::ComboBox:
        return plat::AccessibleChange::Children;
    default:
        return plat::AccessibleChange::State;
    }
}

} // namespace

void noteSkinAccessibleChange(SkinKind kind, int32_t windowNumber, int32_t number)
{
    SkinRegistry* registry = skinGlobals().registry;
    const SkinWindowRecord* window = registry ? registry->window(windowNumber) : nullptr;
    if (!window || window->windowState == skinWindowDestroyed || number < 1 || number > accessibleMaxNumber)
        return;
    // The tab list, not the tab, is the node a tab's repaint changes most (its selection).
    const uint32_t key = kind == SkinKind::PageTab ? skinAccessibleKey(kind, 1, accessibleListPart)
                                                   : skinAccessibleKey(kind, number);
    plat::notifyAccessibleChange(window->hostWindow, key, changeOf(kind));
    if (kind == SkinKind::PageTab)
        plat::notifyAccessibleChange(window->hostWindow, skinAccessibleKey(kind, number), changeOf(kind));
}
