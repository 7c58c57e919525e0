// Keys in skinned windows: the key steps of the list kinds, and the window's key list
// they are sent to. See key_handling.h for the table.
#include "skin/engine/key_handling.h"

#include "platform/core/focus.h"
#include "platform/core/keyboard.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "skin/engine/control_repaint.h"
#include "skin/engine/keyboard_focus.h"
#include "skin/engine/list_geometry.h"
#include "skin/engine/skin_kind_traits.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace {

SkinWindowRecord* keyWindow(const KeyEvent& event) { return skinWindowOf(event.window, event.host); }

template <class Record> Record* keyControl(const KeyEvent& event, int32_t number)
{
    SkinWindowRecord* window = keyWindow(event);
    return window ? window->controls.at<Record>(number) : nullptr;
}

// The selection a moving key gives in a list of `count` rows showing `page` of them;
// -1 for a key that does not move the selection (or an empty list).
int32_t movedSelection(uint32_t key, int32_t selected, int32_t count, int32_t page)
{
    if (count <= 0)
        return -1;
    const int32_t from = std::clamp(selected, 0, count);
    page = std::max(page, 1);
    switch (key) {
    case plat::VK_UP:
        return std::max(from - 1, 1);
    case plat::VK_DOWN:
        return std::min(from + 1, count);
    case plat::VK_PRIOR:
        return std::max(from - page, 1);
    case plat::VK_NEXT:
        return std::min(from + page, count);
    case plat::VK_HOME:
        return 1;
    case plat::VK_END:
        return count;
    default:
        return -1;
    }
}

// The smallest change of the first shown row's offset that shows row `selected`.
int32_t offsetShowing(int32_t offset, int32_t selected, int32_t page)
{
    page = std::max(page, 1);
    if (selected <= offset)
        return selected - 1;
    if (selected > offset + page)
        return selected - page;
    return offset;
}

template <class Record> bool takesKeys(const Record& control) { return control.state != skinStateDisabled; }

// The first control of the kind that is not disabled; 0.
template <class Record> int32_t firstKeyControl(const SkinWindowRecord& window)
{
    const auto& controls = window.controls.of<Record>();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (takesKeys(controls[i]))
            return static_cast<int32_t>(i) + 1;
    return 0;
}

// The key to the kind's first control that is not disabled; false for a kind without a
// key step.
template <class Record> bool firstOfKindTakes(const KeyEvent& event)
{
    if constexpr (!namesKeyStep<skinKindTraits<Record>.key>) {
        return false;
    } else {
        const SkinWindowRecord* window = keyWindow(event);
        const int32_t number = window ? firstKeyControl<Record>(*window) : 0;
        return number != 0 && skinKindTraits<Record>.key(event, number);
    }
}

template <class... Records> bool firstListTakes(const KeyEvent& event, std::tuple<Records...>*)
{
    return (firstOfKindTakes<Records>(event) || ...);
}

// The first control of the kind under the point that is not disabled, when the kind
// takes keys; 0.
template <class Record> int32_t keyListUnder(const PointerEvent& event)
{
    if constexpr (!namesKeyStep<skinKindTraits<Record>.key>) {
        return 0;
    } else {
        int32_t found = 0;
        scanControls<Record>(event, [&](Record& control, int32_t number) {
            if (!control.rect.contains(event.x, event.y) || !takesKeys(control))
                return ScanStep::Next;
            found = number;
            return ScanStep::Stop;
        });
        return found;
    }
}

template <class Record> bool noteKeyList(const PointerEvent& event)
{
    const int32_t number = keyListUnder<Record>(event);
    SkinWindowRecord* window = eventWindow(event);
    if (number == 0 || !window)
        return false;
    window->keyKind = Record::kind;
    window->keyControl = number;
    return true;
}

template <class... Records> bool noteFirstKeyList(const PointerEvent& event, std::tuple<Records...>*)
{
    return (noteKeyList<Records>(event) || ...);
}

// The focus is on a window inside the host (a text box), not on the host itself.
bool focusInside(plat::Hwnd host)
{
    constexpr int32_t depthLimit = 16;
    plat::Hwnd window = plat::getFocus();
    for (int32_t depth = 0; window != 0 && window != host && depth < depthLimit; ++depth) {
        window = plat::getParent(window);
        if (window == host)
            return true;
    }
    return false;
}

} // namespace

bool listViewKey(const KeyEvent& event, int32_t number)
{
    SkinListView* list = keyControl<SkinListView>(event, number);
    if (!list || !takesKeys(*list))
        return false;
    const int32_t count = static_cast<int32_t>(list->rows.size());
    if (event.virtualKey == plat::VK_RETURN) {
        if (list->selectedRow < 1 || list->selectedRow > count)
            return false;
        if (event.repeat)
            return true;
        list->rows[static_cast<std::size_t>(list->selectedRow) - 1].checked ^= 1;
        const SkinCallback onClick = list->onClick;
        onClick(event.window, number, 0);
        repaintControl<SkinListView>(event.window, number);
        return true;
    }
    const int32_t page = clickableRows(list->rect.height, list->rowHeight);
    const int32_t selected = movedSelection(event.virtualKey, list->selectedRow, count, page);
    if (selected < 0)
        return false;
    list->selectedRow = selected;
    list->rowOffset = std::max(offsetShowing(list->rowOffset, selected, page), 0);
    repaintControl<SkinListView>(event.window, number);
    return true;
}

bool listBoxKey(const KeyEvent& event, int32_t number)
{
    const SkinWindowRecord* window = keyWindow(event);
    SkinListBox* list = keyControl<SkinListBox>(event, number);
    if (!window || !list || !takesKeys(*list))
        return false;
    const int32_t count = static_cast<int32_t>(list->items.size());
    if (event.virtualKey == plat::VK_RETURN) {
        if (list->selectedItem < 1 || list->selectedItem > count)
            return false;
        if (event.repeat)
            return true;
        const SkinCallback onClick = list->onClick;
        onClick(event.window, number, 0);
        repaintControl<SkinListBox>(event.window, number);
        return true;
    }
    const int32_t page = listBoxRows(*list, window->textStyle.fontSize);
    const int32_t selected = movedSelection(event.virtualKey, list->selectedItem, count, page);
    if (selected < 0)
        return false;
    list->selectedItem = selected;
    list->topItem = std::max(offsetShowing(list->topItem, selected, page), 0);
    repaintControl<SkinListBox>(event.window, number);
    return true;
}

bool comboBoxKey(const KeyEvent& event, int32_t number)
{
    SkinComboBox* combo = keyControl<SkinComboBox>(event, number);
    if (!combo || !takesKeys(*combo))
        return false;
    const bool open = combo->state == skinStatePressed;
    if (event.virtualKey == plat::VK_RETURN || (event.virtualKey == plat::VK_ESCAPE && open)) {
        // Enter is a click on the box: it opens, or it closes on the selection; Escape
        // only closes.
        if (event.repeat)
            return true;
        const bool click = event.virtualKey == plat::VK_RETURN;
        combo->state = open ? (click ? skinStateHover : skinStateNormal) : skinStatePressed;
        const SkinCallback onClick = combo->onClick;
        if (click)
            onClick(event.window, number, 0);
        repaintControl<SkinComboBox>(event.window, number);
        // The closed list is wiped by a whole-window paint.
        const SkinComboBox* after = keyControl<SkinComboBox>(event, number);
        if (after && open && after->state != skinStatePressed)
            plat::sendMessage(event.host, plat::WM_PAINT, 0, 0);
        return true;
    }
    const int32_t count = static_cast<int32_t>(combo->items.size());
    const int32_t selected = movedSelection(event.virtualKey, combo->selectedItem, count, comboVisibleItems);
    if (selected < 0)
        return false;
    combo->selectedItem = selected;
    combo->topItem = std::max(offsetShowing(combo->topItem, selected, comboVisibleItems), 0);
    repaintControl<SkinComboBox>(event.window, number);
    return true;
}

bool keyDown(const KeyEvent& event)
{
    if (focusKey(event))
        return true;
    const SkinWindowRecord* window = keyWindow(event);
    if (!window)
        return false;
    const int32_t chosen = window->keyControl;
    if (chosen == 0)
        return firstListTakes(event, static_cast<SkinKindRecords*>(nullptr));
    const KeyStep step = skinKindTable[static_cast<std::size_t>(window->keyKind)].key;
    return step != nullptr && step(event, chosen);
}

void notePressForKeys(const PointerEvent& event)
{
    if (noteFirstKeyList(event, static_cast<SkinKindRecords*>(nullptr)) && focusInside(event.host))
        plat::setFocus(event.host);
}
