// The keyboard focus among a window's controls (keyboard_focus.h).
#include "skin/engine/keyboard_focus.h"

#include "platform/core/accessible.h"
#include "platform/core/focus.h"
#include "platform/core/keyboard.h"
#include "platform/core/window.h"
#include "skin/engine/accessible_tree.h"
#include "skin/engine/control_repaint.h"
#include "skin/engine/skin_kind_traits.h"

#include <algorithm>
#include <cstddef>

namespace {

// Walks a described node depth first, parent before children, so nested controls join the Tab
// order where the description puts them. Nodes whose key decodes to a part other than 0 are
// skipped, but their children are still visited.
void addFocusable(const plat::AccessibleNode& node, std::vector<SkinControlRef>& controls)
{
    const SkinAccessibleTarget target = skinAccessibleTarget(node.key);
    if ((node.states & plat::AccessibleFocusable) != 0 && target.part == 0 && target.control.number > 0)
        controls.push_back(target.control);
    for (const plat::AccessibleNode& child : node.children)
        addFocusable(child, controls);
}

// Repaints a control whose kind is known only at run time, by indexing skinKindTable with it.
// Number 0 stands for no control, and the watcher and the accessible note run even when no painter
// is set.
void repaintAny(int32_t windowNumber, SkinControlRef control)
{
    if (control.number == 0)
        return;
    const SkinKindTraits& traits = skinKindTable[static_cast<std::size_t>(control.kind)];
    if (SkinRepaintWatcher watcher = skinRepaintWatcher())
        watcher(control.kind, windowNumber, control.number);
    if (skinGlobals().painter)
        traits.paint(windowNumber, control.number, 0, 0);
    noteSkinAccessibleChange(control.kind, windowNumber, control.number);
}

bool isList(SkinKind kind)
{
    return kind == SkinKind::ListView || kind == SkinKind::ListBox || kind == SkinKind::ComboBox;
}

bool moveFocus(const KeyEvent& event, SkinWindowRecord& window, bool backwards)
{
    const std::vector<SkinControlRef> order = focusableControls(window);
    if (order.empty())
        return false;
    const SkinControlRef before = window.keyboardFocus;
    const auto at = std::find(order.begin(), order.end(), before);
    std::size_t next = 0;
    // A focus that is unset or no longer in the order starts afresh: Tab at the first control,
    // Shift+Tab at the last.
    if (at == order.end())
        next = backwards ? order.size() - 1 : 0;
    else {
        const std::size_t here = static_cast<std::size_t>(at - order.begin());
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero:
        // with three controls, back from 0 gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
        next = backwards ? (here + order.size() - 1) % order.size() : (here + 1) % order.size();
    }
    window.keyboardFocus = order[next];
    if (window.keyboardFocus.kind == SkinKind::Edit) {
        // focusableControls lists an Edit only when its record and native window exist, so the
        // lookup needs no null check.
        const plat::Hwnd entry = window.controls.at<SkinEdit>(window.keyboardFocus.number)->editWindow;
        window.keyboardFocus = SkinControlRef {};
        repaintAny(event.window, before);
        plat::setFocus(entry);
        return true;
    }
    // A focused list is the one the keys move.
    if (isList(window.keyboardFocus.kind)) {
        window.keyKind = window.keyboardFocus.kind;
        window.keyControl = window.keyboardFocus.number;
    }
    // Copied because the repaint below calls out to the watcher and painter; `window` is not read
    // after it, and the window is looked up again before the second repaint. With a single
    // control, before equals now and it is painted once.
    const SkinControlRef now = window.keyboardFocus;
    repaintAny(event.window, before);
    if (!(now == before) && skinWindowOf(event.window, event.host))
        repaintAny(event.window, now);
    return true;
}

} // namespace

std::vector<SkinControlRef> focusableControls(const SkinWindowRecord& window)
{
    std::vector<SkinControlRef> controls;
    for (const SkinControlRef& control : skinControlsInOrder(window)) {
        if (control.number > accessibleMaxNumber)
            continue;
        // A text box is its native entry's: Tab hands the focus to it, and the entry's
        // own Tab (the desktop's) leads on from there.
        if (control.kind == SkinKind::Edit) {
            const SkinEdit* edit = window.controls.at<SkinEdit>(control.number);
            if (edit && edit->editWindow != 0)
                controls.push_back(control);
            continue;
        }
        std::vector<plat::AccessibleNode> nodes;
        // `accessible` is dereferenced unchecked, so each kind that gets here needs one in its
        // traits.
        skinKindTable[static_cast<std::size_t>(control.kind)].accessible->describe(
            window, control.number, nodes);
        for (const plat::AccessibleNode& node : nodes)
            addFocusable(node, controls);
    }
    return controls;
}

bool focusKey(const KeyEvent& event)
{
    SkinWindowRecord* window = skinWindowOf(event.window, event.host);
    if (!window)
        return false;
    // getKeyState is negative while the key is down. Repeats are not filtered here, so a held Tab
    // keeps moving.
    if (event.virtualKey == plat::VK_TAB)
        return moveFocus(event, *window, plat::getKeyState(static_cast<int32_t>(plat::VK_SHIFT)) < 0);
    if (event.virtualKey != plat::VK_SPACE && event.virtualKey != plat::VK_RETURN)
        return false;
    const SkinControlRef focus = window->keyboardFocus;
    if (focus.number == 0 || isList(focus.kind))
        return false;
    // The control may have been disabled or removed since Tab reached it, so the stored focus is
    // checked against the current order before it acts.
    const std::vector<SkinControlRef> order = focusableControls(*window);
    if (std::find(order.begin(), order.end(), focus) == order.end())
        return false;
    // Taken without acting, so a held key clicks once and its repeats do not fall through to the
    // key list in keyDown.
    if (event.repeat)
        return true;
    plat::Rect bounds;
    plat::getWindowRect(event.host, bounds);
    const PointerEvent pointer { event.window, event.host, 0, 0, bounds.width(), bounds.height() };
    const uint32_t key = skinAccessibleKey(focus.kind, focus.number);
    const plat::AccessibleAction action
        = focus.kind == SkinKind::PageTab ? plat::AccessibleAction::Select : plat::AccessibleAction::Click;
    performSkinAccessibleAction(pointer, key, action);
    return true;
}
