// The key and wheel steps of single kinds, named by the kinds' traits
// (skin_kind_traits.h): list views, list boxes and combo boxes take them; a kind
// without them takes no key and no wheel. Keys are in key_handling.cpp, the wheel in
// wheel_handling.cpp; the table of what each key does is in key_handling.h.
#pragma once

#include "platform/core/handles.h"
#include "skin/engine/pointer_scan.h"

#include <cstdint>

// One key for window number `window`.
struct KeyEvent {
    int32_t window = 0;
    plat::Hwnd host = 0;
    uint32_t virtualKey = 0;
    bool repeat = false; // the key is held down and repeating
};

// The key for control `number` of one kind: true when the control took it (a control
// that is gone or disabled takes nothing).
using KeyStep = bool (*)(const KeyEvent& event, int32_t number);
// `notches` of the wheel (positive: away from the user) for control `number` of one
// kind, which lies under the event's point: true when the control took them.
using WheelStep = bool (*)(const PointerEvent& event, int32_t number, int32_t notches);

// Whether a kind's traits name a step. A template argument, not a comparison, so that
// it stays a constant under GCC's null sanitizer (which makes a function address
// compared with null no constant expression).
template <KeyStep step> inline constexpr bool namesKeyStep = true;
template <> inline constexpr bool namesKeyStep<nullptr> = false;
template <WheelStep step> inline constexpr bool namesWheelStep = true;
template <> inline constexpr bool namesWheelStep<nullptr> = false;

// Keys.
bool listViewKey(const KeyEvent& event, int32_t number);
bool listBoxKey(const KeyEvent& event, int32_t number);
bool comboBoxKey(const KeyEvent& event, int32_t number);

// Wheel.
bool listViewWheel(const PointerEvent& event, int32_t number, int32_t notches);
bool listBoxWheel(const PointerEvent& event, int32_t number, int32_t notches);
bool comboBoxWheel(const PointerEvent& event, int32_t number, int32_t notches);
