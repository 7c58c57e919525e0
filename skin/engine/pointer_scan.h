// The scans the pointer steps are made of: one pointer message, the window and control
// it concerns found afresh on every pass, and the two steps several kinds share (the
// first control under the pointer clicked, or its press claimed). Used by the pointer
// files, the kinds' traits (which name those shared steps) and the window procedure.
//
// Callbacks run in the middle of a scan and may add controls or destroy the window:
// every scan fixes its number of passes at the start and re-finds the window and the
// control on every pass; when either is gone the event counts as handled.
#pragma once

#include "platform/core/handles.h"
#include "skin/engine/skin_records.h"
#include "skin/engine/window_procedure.h"

#include <cstdint>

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

// One kind's part of a move, press or release scan: true when the event is handled
// there (a control took it, or the window or a control vanished during the step).
using PointerStep = bool (*)(const PointerEvent& event);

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

// What a visit of one control tells the scan.
enum class ScanStep { Next, Stop };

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
        if (visit(*control, number) == ScanStep::Stop)
            break;
    }
    return eventWindow(event) != nullptr;
}

// The first control of the kind under the pointer gets its callback (onClick unless
// named) with (window, number, 0); the rest are not looked at. A PointerStep.
template <class Record, SkinCallback Record::*callback = &Record::onClick>
bool clickFirstUnderPointer(const PointerEvent& event)
{
    bool hit = false;
    const bool whole = scanControls<Record>(event, [&](Record& control, int32_t number) {
        if (!control.rect.contains(event.x, event.y))
            return ScanStep::Next;
        hit = true;
        const SkinCallback call = control.*callback;
        call(event.window, number, 0);
        return ScanStep::Stop;
    });
    return hit || !whole;
}

// The first control of the kind under the pointer claims the press, whatever its state,
// and nothing changes: its release does the work. A PointerStep.
template <class Record> bool claimPress(const PointerEvent& event)
{
    bool hit = false;
    const bool whole = scanControls<Record>(event, [&](Record& control, int32_t) {
        if (!control.rect.contains(event.x, event.y))
            return ScanStep::Next;
        hit = true;
        return ScanStep::Stop;
    });
    return hit || !whole;
}
