// Primary-button releases on a skinned window: clicks, check marks, selections,
// scrolling and value changes, kind by kind in the kinds' pointer order
// (skin_kind_traits.h) until one kind takes the release; a label's release is its
// click (clickFirstUnderPointer). Called by the window procedure for WM_LBUTTONUP.
// The state table is in pointer_handling.h.
//
// [SECTION] helpers, caption buttons
// [SECTION] buttons, scroll bars (state machines)
// [SECTION] check boxes, combo boxes
// [SECTION] spin boxes, ratings, switches, star toggles (first one under the pointer)
// [SECTION] list boxes, sliders, list views
// [SECTION] the release dispatch
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "skin/controls/skin_control_routines.h"
#include "skin/engine/list_geometry.h"
#include "skin/engine/pointer_handling.h"
#include "skin/engine/pointer_steps.h"
#include "skin/engine/skin_kind_traits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace {

// [SECTION] helpers, caption buttons -------------------------------------------------

// Controls of the kind under the pointer that are not disabled take the release
// (disabled ones are passed over): visit runs for the first of them alone
// (ScanStep::stop) or for each (ScanStep::next).
template <class Record, class Visit>
bool releaseEnabled(const PointerEvent& event, ScanStep afterOne, Visit visit)
{
    bool handled = false;
    const bool whole = scanControls<Record>(event, [&](Record& control, int32_t number) {
        if (!control.rect.contains(event.x, event.y) || control.state == skinStateDisabled)
            return ScanStep::Next;
        handled = true;
        visit(control, number);
        return afterOne;
    });
    return handled || !whole;
}

template <class Record, class Visit> bool releaseFirstEnabled(const PointerEvent& event, Visit visit)
{
    return releaseEnabled<Record>(event, ScanStep::Stop, visit);
}

bool releaseCaptionButtons(const PointerEvent& event)
{
    return scanCaptionButtons(event, [&](SkinCaptionButton& caption, int32_t button) {
        // The action fires whether or not the press started on this button.
        if (caption.state != skinStateDisabled) {
            caption.state = skinStateNormal;
            captionButtonAction(event.window, button, 0);
        }
    });
}

template <class Record> bool releaseToggle(const PointerEvent& event)
{
    return releaseFirstEnabled<Record>(event, [&](Record& toggle, int32_t number) {
        toggle.value = toggle.value == 1 ? 0 : 1;
        const int32_t value = toggle.value;
        const SkinCallback onChange = toggle.onChange;
        repaintControl<Record>(event.window, number);
        onChange(event.window, number, value);
    });
}

// Leading columns whose running width fits the list beside the scroll arrows.
int32_t fittingColumns(const SkinListView& list)
{
    const std::size_t columns
        = std::min(list.columnWidths.size(), static_cast<std::size_t>(std::max(list.columnCount, 0)));
    int64_t sum = 0;
    int32_t fit = 0;
    for (std::size_t i = 0; i < columns; ++i) {
        sum += list.columnWidths[i];
        if (sum > list.rect.width - arrowSide)
            break;
        ++fit;
    }
    return fit;
}

} // namespace

// [SECTION] buttons, scroll bars -------------------------------------------------------

bool releaseButtons(const PointerEvent& event)
{
    return scanHighlighted<SkinButton>(
        event, Highlight::HoverOrPressed, [&](SkinButton& button, int32_t number) {
            if (button.state == skinStateDisabled)
                return;
            button.state = skinStateNormal;
            const SkinCallback onClick = button.onClick;
            repaintControl<SkinButton>(event.window, number);
            onClick(event.window, number, 0);
        });
}

bool releaseScrollBars(const PointerEvent& event)
{
    return scanHighlighted<SkinScrollBar>(
        event, Highlight::HoverOrPressed, [&](SkinScrollBar& bar, int32_t number) {
            if (bar.state != skinStatePressed)
                return;
            bar.state = skinStateHover;
            const SkinCallback onScroll = bar.onScroll;
            onScroll(event.window, number, bar.pressedPart);
            repaintControl<SkinScrollBar>(event.window, number);
        });
}

// [SECTION] check boxes, combo boxes ---------------------------------------------------

bool releaseCheckBoxes(const PointerEvent& event)
{
    bool handled = false;
    int32_t chosenRadio = 0;
    std::string chosenGroup;
    bool whole = scanControls<SkinCheckBox>(event, [&](SkinCheckBox& box, int32_t number) {
        if (!box.rect.contains(event.x, event.y))
            return ScanStep::Next;
        handled = true;
        if (box.state == skinStateDisabled)
            return ScanStep::Next;
        const SkinCallback onClick = box.onClick;
        if (box.state == skinStatePressed && box.radio == 0) {
            box.state = skinStateHover; // unchecked after a click
        } else {
            // A checked radio button stays checked.
            box.state = skinStatePressed;
            if (box.radio == 1) {
                chosenRadio = number;
                chosenGroup = box.group;
            }
        }
        repaintControl<SkinCheckBox>(event.window, number);
        onClick(event.window, number, 0);
        return ScanStep::Next;
    });
    if (!whole)
        return true;
    if (chosenRadio != 0) {
        // The others of the group lose their check, disabled ones included.
        whole = scanControls<SkinCheckBox>(event, [&](SkinCheckBox& box, int32_t number) {
            if (number != chosenRadio && box.radio == 1 && box.group == chosenGroup) {
                box.state = skinStateHover;
                repaintControl<SkinCheckBox>(event.window, number);
            }
            return ScanStep::Next;
        });
    }
    return handled || !whole;
}

// An open combo box: a scroll area keeps it open and moves the list; an item closes it
// and selects the item when there is one. A closed one opens.
bool releaseComboBoxes(const PointerEvent& event)
{
    bool handled = false;
    bool lost = false;
    const bool whole = scanControls<SkinComboBox>(event, [&](SkinComboBox& combo, int32_t number) {
        const SkinRect r = combo.rect;
        if (r.contains(event.x, event.y)) {
            handled = true;
            if (combo.state == skinStateDisabled)
                return ScanStep::Next;
            if (combo.state == skinStatePressed) {
                const int32_t count = static_cast<int32_t>(combo.items.size());
                const int32_t scrollX = r.x + r.width - arrowSide;
                combo.state = skinStateHover;
                bool scrolled = false;
                if (SkinRect { scrollX, r.y + comboListTop, arrowSide, arrowSide }.contains(
                        event.x, event.y)) {
                    combo.topItem = stepOffset(combo.topItem, -1, 0);
                    combo.state = skinStatePressed;
                    scrolled = true;
                }
                if (SkinRect { scrollX, r.y + comboLowerScrollTop, arrowSide, arrowSide }.contains(
                        event.x, event.y)) {
                    combo.topItem = stepOffset(combo.topItem, 1, count - comboVisibleItems);
                    combo.state = skinStatePressed;
                    scrolled = true;
                }
                for (int32_t i = 1; !scrolled && i <= comboVisibleItems; ++i) {
                    const SkinRect item { r.x, r.y + comboListTop + comboItemHeight * (i - 1),
                        r.width - arrowSide, comboItemHeight };
                    if (!item.contains(event.x, event.y))
                        continue;
                    if (combo.topItem + i <= count)
                        combo.selectedItem = combo.topItem + i;
                    break;
                }
            } else {
                combo.state = skinStatePressed; // open
            }
            const SkinCallback onClick = combo.onClick;
            onClick(event.window, number, 0);
            repaintControl<SkinComboBox>(event.window, number);
            const SkinComboBox* after = eventControl<SkinComboBox>(event, number);
            if (!after) {
                lost = true;
                return ScanStep::Stop;
            }
            // The closed list is wiped by a whole-window paint.
            if (after->state == skinStateHover)
                plat::sendMessage(event.host, plat::WM_PAINT, 0, 0);
        } else if (combo.state == skinStateHover || combo.state == skinStatePressed) {
            const bool wasOpen = combo.state == skinStatePressed;
            combo.state = skinStateNormal;
            repaintControl<SkinComboBox>(event.window, number);
            if (wasOpen)
                plat::sendMessage(event.host, plat::WM_PAINT, 0, 0);
        }
        return ScanStep::Next;
    });
    return handled || lost || !whole;
}

// [SECTION] spin boxes, ratings, switches, star toggles ------------------------------

bool releaseSpinBoxes(const PointerEvent& event)
{
    return releaseFirstEnabled<SkinSpinBox>(event, [&](SkinSpinBox& spin, int32_t number) {
        const SkinRect& r = spin.rect;
        int32_t arrow = -1;
        if (SkinRect { r.x + 34, r.y, 16, 15 }.contains(event.x, event.y)) {
            spin.value -= spin.step;
            if (spin.value < spin.minimum)
                spin.value = spin.maximum;
            arrow = 0;
        } else if (SkinRect { r.x + 34, r.y + 16, 16, 15 }.contains(event.x, event.y)) {
            spin.value += spin.step;
            if (spin.value > spin.maximum)
                spin.value = spin.minimum;
            arrow = 1;
        }
        if (arrow < 0)
            return;
        const SkinCallback onChange = spin.onChange;
        repaintControl<SkinSpinBox>(event.window, number);
        onChange(event.window, number, arrow);
    });
}

bool releaseRatings(const PointerEvent& event)
{
    return releaseFirstEnabled<SkinRating>(event, [&](SkinRating& rating, int32_t number) {
        const SkinRect& r = rating.rect;
        for (int32_t star = 1; star <= 5; ++star) {
            if (!SkinRect { r.x + 8 + 22 * (star - 1), r.y + 7, 16, 16 }.contains(event.x, event.y))
                continue;
            // Clicking the current number of stars clears the rating.
            rating.value = rating.value == star ? 0 : star;
            const SkinCallback onChange = rating.onChange;
            repaintControl<SkinRating>(event.window, number);
            onChange(event.window, number, star);
            return;
        }
    });
}

bool releaseSwitches(const PointerEvent& event) { return releaseToggle<SkinSwitch>(event); }

bool releaseStarToggles(const PointerEvent& event) { return releaseToggle<SkinStarToggle>(event); }

// [SECTION] list boxes, sliders, list views -------------------------------------------

bool releaseListBoxes(const PointerEvent& event)
{
    const SkinWindowRecord* window = eventWindow(event);
    if (!window)
        return true;
    const int32_t windowFontSize = window->textStyle.fontSize;
    return releaseEnabled<SkinListBox>(event, ScanStep::Next, [&](SkinListBox& list, int32_t number) {
        const SkinRect& r = list.rect;
        const int32_t count = static_cast<int32_t>(list.items.size());
        const int32_t rowHeight = listBoxRowHeight(list, windowFontSize);
        const int32_t rows = listBoxRows(list, windowFontSize);
        const int32_t arrowX = r.x + r.width - arrowSide;
        bool arrow = false;
        if (SkinRect { arrowX, r.y, arrowSide, arrowSide }.contains(event.x, event.y)) {
            list.topItem = stepOffset(list.topItem, -1, 0);
            arrow = true;
        }
        if (SkinRect { arrowX, r.y + r.height - arrowSide, arrowSide, arrowSide }.contains(
                event.x, event.y)) {
            list.topItem = stepOffset(list.topItem, 1, count - rows);
            arrow = true;
        }
        for (int32_t i = 1; !arrow && i <= rows; ++i) {
            if (!SkinRect { r.x, r.y + rowHeight * (i - 1), r.width - arrowSide, rowHeight }.contains(
                    event.x, event.y))
                continue;
            if (list.topItem + i <= count)
                list.selectedItem = list.topItem + i;
            break;
        }
        const SkinCallback onClick = list.onClick;
        onClick(event.window, number, 0);
        repaintControl<SkinListBox>(event.window, number);
    });
}

bool releaseSliders(const PointerEvent& event)
{
    return releaseFirstEnabled<SkinSlider>(event, [&](SkinSlider& slider, int32_t number) {
        const SkinRect& r = slider.rect;
        // A slider without width holds its value instead of storing a division by zero.
        if (r.width != 0) {
            const double value = (event.x - r.x) / (r.width / 100.0);
            slider.value = static_cast<float>(std::round(value * 100.0) / 100.0);
        }
        const SkinCallback onChange = slider.onChange;
        repaintControl<SkinSlider>(event.window, number);
        onChange(event.window, number, 0);
    });
}

bool releaseListViews(const PointerEvent& event)
{
    return releaseEnabled<SkinListView>(event, ScanStep::Next, [&](SkinListView& list, int32_t number) {
        const SkinRect& r = list.rect;
        const int32_t rowCount = static_cast<int32_t>(list.rows.size());
        const int32_t rows = clickableRows(r.height, list.rowHeight);
        const int32_t bottomArrowY = r.y + r.height - arrowSide;
        const int32_t rightArrowX = r.x + r.width - arrowSide;
        bool arrow = false;
        if (SkinRect { r.x, bottomArrowY, arrowSide, arrowSide }.contains(event.x, event.y)) {
            list.columnOffset = stepOffset(list.columnOffset, -1, 0);
            arrow = true;
        }
        if (SkinRect { r.x + r.width - 59, bottomArrowY, arrowSide, arrowSide }.contains(event.x, event.y)) {
            list.columnOffset = stepOffset(list.columnOffset, 1, list.columnCount - fittingColumns(list));
            arrow = true;
        }
        if (SkinRect { rightArrowX, r.y, arrowSide, arrowSide }.contains(event.x, event.y)) {
            list.rowOffset = stepOffset(list.rowOffset, -1, 0);
            arrow = true;
        }
        if (SkinRect { rightArrowX, r.y + r.height - 59, arrowSide, arrowSide }.contains(event.x, event.y)) {
            list.rowOffset = stepOffset(list.rowOffset, 1, rowCount - rows);
            arrow = true;
        }
        bool clicked = false;
        for (int32_t i = 1; !arrow && i <= rows; ++i) {
            const SkinRect row { r.x, r.y + list.rowHeight * (i - 1), r.width - arrowSide, list.rowHeight };
            if (!row.contains(event.x, event.y))
                continue;
            if (list.rowOffset + i <= rowCount) {
                list.selectedRow = list.rowOffset + i;
                list.rows[static_cast<std::size_t>(list.selectedRow) - 1].checked ^= 1;
                clicked = true;
            }
            break;
        }
        const SkinCallback onClick = list.onClick;
        if (clicked)
            onClick(event.window, number, 0);
        repaintControl<SkinListView>(event.window, number);
    });
}

// [SECTION] the release dispatch -----------------------------------------------------

void pointerRelease(const PointerEvent& event)
{
    if (!eventWindow(event))
        return;
    // Each step runs only while no earlier one took the release.
    static_cast<void>(releaseCaptionButtons(event) || runKindSteps<&SkinKindTraits::release>(event));
}
