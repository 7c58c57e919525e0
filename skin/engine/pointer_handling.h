// Pointer interaction of skinned windows: the window procedure hands every primary-
// button move, press and release here with the window number and the host's size.
// pointer_move.cpp (border cursors, hover), pointer_press.cpp (resize and move loops,
// presses), pointer_release.cpp (clicks, selections, value changes) implement it.
//
// Event -> state, per kind (0 normal, 1 hover / unchecked after a click, 2 pressed,
// open, current or checked, -1 disabled: left alone, see the release notes below):
//
//   kind         move                 press                           release
//   caption btn  in 0->1; out 1,2->0  in, not 2/-1 ->2; out 1,2->0    in, not -1 ->0 + action; out 1,2->0
//   button       in 0->1; out 1->0    in, not 2/-1 ->2; out 1,2->0    in, not -1 ->0 + onClick; out 1,2->0
//   page tab     in, not 2/-1 ->1;    in, not -1 ->2 + onSelect +     -
//                out 1->0             showPage; other 2s ->0
//   scroll bar   -                    arrow, not 2/-1 ->2, part -1/1; in, 2 ->1 + onScroll(part);
//                                     out 1,2->0                      out 1,2->0
//   check box    -                    claimed                         check 2->1, else ->2; radio ->2,
//                                                                     same-group radios ->1
//   combo box    -                    claimed                         0,1 ->2 (open); 2 ->1 (item) or
//                                                                     stays 2 (scroll); out 1,2->0
//   spin box     -                    claimed                         up: value - step, below min -> max;
//                                                                     down: value + step, above max -> min
//   rating       -                    claimed                         star i: value i, or 0 when it was i
//   list view    -                    claimed                         arrows: offsets within limits;
//                                                                     row: selected, check mark flipped
//
// On release, disabled spin boxes, ratings, switches, star toggles, list boxes, sliders
// and list views are passed over; disabled caption buttons, buttons, scroll bars, check
// boxes and combo boxes swallow the release. There is no capture: a control left in
// state 2 keeps it until the next release over the host or a focus loss.
//
// Callbacks run in the middle of a scan and may add controls or destroy the window:
// every scan fixes its number of passes at the start and re-finds the window and the
// control on every pass; when either is gone the event counts as handled.
#pragma once

#include "platform/core/handles.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_records.h"
#include "skin/engine/window_procedure.h"
#include "skin/paint/skin_painter.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One pointer message for window number `window`: position in host coordinates, the
// host's window size read at the start of the message.
struct PointerEvent {
    int32_t window = 0;
    plat::Hwnd host = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Width of the resize border in pixels.
constexpr int32_t kBorderWidth = 3;

enum class BorderZone { none, topRight, bottomLeft, topLeft, bottomRight, left, right, top, bottom };

// The border zone of a point, corners before edges, in this order.
constexpr BorderZone borderZone(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const int32_t b = kBorderWidth;
    if (y < b && width - x < b)
        return BorderZone::topRight;
    if (x < b && height - y < b)
        return BorderZone::bottomLeft;
    if (x < b && y < b)
        return BorderZone::topLeft;
    if (width - x < b && height - y < b)
        return BorderZone::bottomRight;
    if (x < b)
        return BorderZone::left;
    if (width - x < b)
        return BorderZone::right;
    if (y < b)
        return BorderZone::top;
    if (height - y < b)
        return BorderZone::bottom;
    return BorderZone::none;
}

// WM_MOUSEMOVE: border cursor, then hover highlights and a label's onHover.
void pointerMove(const PointerEvent& event);
// WM_LBUTTONDOWN: border resize, else the press of a control, else the window drag.
void pointerPress(const PointerEvent& event);
// WM_LBUTTONUP: the release of the first kinds that take it.
void pointerRelease(const PointerEvent& event);

// --- Shared by the three event files ---------------------------------------------------

inline SkinWindowRecord* eventWindow(const PointerEvent& event)
{
    return skinWindowOf(event.window, event.host);
}

template <class Record> Record* eventControl(const PointerEvent& event, int32_t number)
{
    SkinWindowRecord* window = eventWindow(event);
    return window ? window->controls.at<Record>(number) : nullptr;
}

template <class Record> int32_t eventControlCount(const PointerEvent& event)
{
    SkinWindowRecord* window = eventWindow(event);
    return window ? static_cast<int32_t>(window->controls.of<Record>().size()) : 0;
}

// Repaints one control alone through the painter of its kind.
template <class Record> void repaintControl(int32_t window, int32_t number)
{
    const SkinPainter* painter = skinGlobals().painter;
    if (!painter)
        return;
    constexpr SkinKind kind = Record::kind;
    if constexpr (kind == SkinKind::label)
        painter->paintLabel(window, number, 0, 0);
    else if constexpr (kind == SkinKind::button)
        painter->paintButton(window, number, 0, 0);
    else if constexpr (kind == SkinKind::listView)
        painter->paintListView(window, number, 0, 0);
    else if constexpr (kind == SkinKind::checkBox)
        painter->paintCheckBox(window, number, 0, 0);
    else if constexpr (kind == SkinKind::comboBox)
        painter->paintComboBox(window, number, 0, 0);
    else if constexpr (kind == SkinKind::scrollBar)
        painter->paintScrollBar(window, number, 0, 0);
    else if constexpr (kind == SkinKind::textBlock)
        painter->paintTextBlock(window, number, 0, 0);
    else if constexpr (kind == SkinKind::picture)
        painter->paintPicture(window, number, 0, 0);
    else if constexpr (kind == SkinKind::progressBar)
        painter->paintProgressBar(window, number, 0, 0);
    else if constexpr (kind == SkinKind::listBox)
        painter->paintListBox(window, number, 0, 0);
    else if constexpr (kind == SkinKind::slider)
        painter->paintSlider(window, number, 0, 0);
    else if constexpr (kind == SkinKind::edit)
        painter->paintEdit(window, number, 0, 0);
    else if constexpr (kind == SkinKind::pageTab)
        painter->paintPageTab(window, number, 0, 0);
    else if constexpr (kind == SkinKind::switchControl)
        painter->paintSwitch(window, number, 0, 0);
    else if constexpr (kind == SkinKind::starToggle)
        painter->paintStarToggle(window, number, 0, 0);
    else if constexpr (kind == SkinKind::spinBox)
        painter->paintSpinBox(window, number, 0, 0);
    else if constexpr (kind == SkinKind::rating)
        painter->paintRating(window, number, 0, 0);
}

inline void repaintCaptionButton(int32_t window, int32_t button)
{
    if (const SkinPainter* painter = skinGlobals().painter)
        painter->paintCaptionButton(window, button, 0, 0);
}

// What a visit of one control tells the scan.
enum class ScanStep { next, stop };

// Visits the controls of one kind from 1 to the count they had at the start. visit
// (Record&, number) gets a reference valid until it calls anything outside the record
// (painter, callback, platform); after such a call it re-finds the control with
// eventControl. Returns false when the scan ended because the window or a control
// vanished under it (the event then counts as handled), else true.
template <class Record, class Visit> bool scanControls(const PointerEvent& event, Visit visit)
{
    const int32_t passes = eventControlCount<Record>(event);
    for (int32_t number = 1; number <= passes; ++number) {
        Record* control = eventControl<Record>(event, number);
        if (!control)
            return false;
        if (visit(*control, number) == ScanStep::stop)
            break;
    }
    return eventWindow(event) != nullptr;
}

// The first control of the kind under the pointer gets its onClick with (window,
// number, 0); the rest are not looked at. Returns whether the event was handled (a
// control was hit, or the window or a control vanished during the call).
template <class Record> bool clickFirstUnderPointer(const PointerEvent& event)
{
    bool hit = false;
    const bool whole = scanControls<Record>(event, [&](Record& control, int32_t number) {
        if (!control.rect.contains(event.x, event.y))
            return ScanStep::next;
        hit = true;
        const SkinCallback onClick = control.onClick;
        onClick(event.window, number, 0);
        return ScanStep::stop;
    });
    return hit || !whole;
}
