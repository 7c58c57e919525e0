// The wheel in skinned windows: the list under the pointer scrolls three rows a notch
// through the offsets its scroll arrows move. See key_handling.h.
#include "platform/core/messages.h"
#include "skin/engine/control_repaint.h"
#include "skin/engine/key_handling.h"
#include "skin/engine/list_geometry.h"
#include "skin/engine/skin_kind_traits.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

// Rows to move an offset by: positive notches (away from the user) scroll up. Bounded
// so that no turn can overflow the offset.
int32_t wheelStep(int32_t notches)
{
    constexpr int32_t notchLimit = 1000;
    return -std::clamp(notches, -notchLimit, notchLimit) * wheelRows;
}

template <class Record> bool underAndEnabled(const Record* control, const PointerEvent& event)
{
    return control && control->state != skinStateDisabled && control->rect.contains(event.x, event.y);
}

// The first control of the kind under the point that takes the wheel, or none; false
// for a kind without a wheel step.
template <class Record> bool wheelFirstUnder(const PointerEvent& event, int32_t notches)
{
    if constexpr (!namesWheelStep<skinKindTraits<Record>.wheel>) {
        return false;
    } else {
        bool taken = false;
        scanControls<Record>(event, [&](Record& control, int32_t number) {
            if (!underAndEnabled(&control, event))
                return ScanStep::Next;
            taken = skinKindTraits<Record>.wheel(event, number, notches);
            return taken ? ScanStep::Stop : ScanStep::Next;
        });
        return taken;
    }
}

template <class... Records>
bool wheelOverKinds(const PointerEvent& event, int32_t notches, std::tuple<Records...>*)
{
    return (wheelFirstUnder<Records>(event, notches) || ...);
}

} // namespace

bool listViewWheel(const PointerEvent& event, int32_t number, int32_t notches)
{
    SkinListView* list = eventControl<SkinListView>(event, number);
    if (!underAndEnabled(list, event))
        return false;
    const int32_t rows = clickableRows(list->rect.height, list->rowHeight);
    const int32_t count = static_cast<int32_t>(list->rows.size());
    list->rowOffset = stepOffset(list->rowOffset, wheelStep(notches), count - rows);
    repaintControl<SkinListView>(event.window, number);
    return true;
}

bool listBoxWheel(const PointerEvent& event, int32_t number, int32_t notches)
{
    const SkinWindowRecord* window = eventWindow(event);
    SkinListBox* list = eventControl<SkinListBox>(event, number);
    if (!window || !underAndEnabled(list, event))
        return false;
    const int32_t rows = listBoxRows(*list, window->textStyle.fontSize);
    const int32_t count = static_cast<int32_t>(list->items.size());
    list->topItem = stepOffset(list->topItem, wheelStep(notches), count - rows);
    repaintControl<SkinListBox>(event.window, number);
    return true;
}

bool comboBoxWheel(const PointerEvent& event, int32_t number, int32_t notches)
{
    SkinComboBox* combo = eventControl<SkinComboBox>(event, number);
    // Only the open list scrolls; the wheel over a closed box goes on to the window.
    if (!underAndEnabled(combo, event) || combo->state != skinStatePressed)
        return false;
    const int32_t count = static_cast<int32_t>(combo->items.size());
    combo->topItem = stepOffset(combo->topItem, wheelStep(notches), count - comboVisibleItems);
    repaintControl<SkinComboBox>(event.window, number);
    return true;
}

bool wheelTurned(const PointerEvent& event, int32_t delta)
{
    const int32_t notches = delta / plat::WHEEL_DELTA;
    if (notches == 0 || !eventWindow(event))
        return false;
    return wheelOverKinds(event, notches, static_cast<SkinKindRecords*>(nullptr));
}
