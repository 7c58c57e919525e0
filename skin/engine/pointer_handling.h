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
// Each scan takes the caption buttons first, then the kinds in the pointer order of
// their traits (skin_kind_traits.h), each through its step for the event, until one
// handles it. Scans re-find the window and control on every pass (pointer_scan.h).
#pragma once

#include "skin/engine/control_repaint.h"
#include "skin/engine/pointer_scan.h"
#include "skin/engine/skin_records.h"

#include <cstddef>
#include <cstdint>

// Width of the resize border in pixels.
constexpr int32_t borderWidth = 3;

enum class BorderZone { None, TopRight, BottomLeft, TopLeft, BottomRight, Left, Right, Top, Bottom };

// The border zone of a point, corners before edges, in this order.
constexpr BorderZone borderZone(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const int32_t b = borderWidth;
    if (y < b && width - x < b)
        return BorderZone::TopRight;
    if (x < b && height - y < b)
        return BorderZone::BottomLeft;
    if (x < b && y < b)
        return BorderZone::TopLeft;
    if (width - x < b && height - y < b)
        return BorderZone::BottomRight;
    if (x < b)
        return BorderZone::Left;
    if (width - x < b)
        return BorderZone::Right;
    if (y < b)
        return BorderZone::Top;
    if (height - y < b)
        return BorderZone::Bottom;
    return BorderZone::None;
}

// WM_MOUSEMOVE: border cursor, then hover highlights and a label's onHover.
void pointerMove(const PointerEvent& event);
// WM_LBUTTONDOWN: border resize, else the press of a control, else the window drag.
void pointerPress(const PointerEvent& event);
// WM_LBUTTONUP: the release of the first kinds that take it.
void pointerRelease(const PointerEvent& event);

// --- Highlights ----------------------------------------------------------------------

// What a control the pointer is not over gives up: its hover look, or also its pressed
// one.
enum class Highlight { Hover, HoverOrPressed };

// Back to normal from a given-up state; true when the state changed.
inline bool dropState(int32_t& state, Highlight highlight)
{
    const bool lit
        = state == skinStateHover || (highlight == Highlight::HoverOrPressed && state == skinStatePressed);
    if (lit)
        state = skinStateNormal;
    return lit;
}

// A highlighted control goes back to normal and is repainted.
template <class Record>
void dropHighlight(Record& control, int32_t window, int32_t number, Highlight highlight)
{
    if (dropState(control.state, highlight))
        repaintControl<Record>(window, number);
}

// A caption button gives up both looks.
inline void dropHighlight(SkinCaptionButton& caption, int32_t window, int32_t button)
{
    if (dropState(caption.state, Highlight::HoverOrPressed))
        repaintCaptionButton(window, button);
}

// Caption buttons 1 to 3: hit(caption, button) for each under the pointer, the others
// drop their highlight. True when one was under the pointer or the window vanished.
template <class Hit> bool scanCaptionButtons(const PointerEvent& event, Hit hit)
{
    bool under = false;
    for (int32_t button = captionMinimise; button <= captionClose; ++button) {
        SkinWindowRecord* window = eventWindow(event);
        if (!window)
            return true;
        SkinCaptionButton& caption = window->captionButtons[static_cast<std::size_t>(button) - 1];
        if (caption.rect.contains(event.x, event.y)) {
            under = true;
            hit(caption, button);
        } else {
            dropHighlight(caption, event.window, button);
        }
    }
    return under;
}

// The same over the controls of one kind (hit gets the record and its number). A
// PointerStep's result.
template <class Record, class Hit>
bool scanHighlighted(const PointerEvent& event, Highlight highlight, Hit hit)
{
    bool under = false;
    const bool whole = scanControls<Record>(event, [&](Record& control, int32_t number) {
        if (control.rect.contains(event.x, event.y)) {
            under = true;
            hit(control, number);
        } else {
            dropHighlight(control, event.window, number, highlight);
        }
        return ScanStep::Next;
    });
    return under || !whole;
}
