// Keyboard and wheel input. Backends call the entry points; the core packs the
// message and sends it at once. Keys go to the focus window (else the active
// top-level), so a focused text box takes every key typed into it and its window sees
// none; the wheel goes to the window under the pointer, and a child passes it on to
// its parent by default. UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>

namespace plat {

// Virtual-key codes (Win32's values) of the keys the program answers.
constexpr uint32_t VK_TAB = 0x09;
constexpr uint32_t VK_RETURN = 0x0D;
constexpr uint32_t VK_SHIFT = 0x10;
constexpr uint32_t VK_CONTROL = 0x11;
constexpr uint32_t VK_MENU = 0x12; // Alt
constexpr uint32_t VK_ESCAPE = 0x1B;
constexpr uint32_t VK_SPACE = 0x20;
constexpr uint32_t VK_PRIOR = 0x21; // Page Up
constexpr uint32_t VK_NEXT = 0x22; // Page Down
constexpr uint32_t VK_END = 0x23;
constexpr uint32_t VK_HOME = 0x24;
constexpr uint32_t VK_LEFT = 0x25;
constexpr uint32_t VK_UP = 0x26;
constexpr uint32_t VK_RIGHT = 0x27;
constexpr uint32_t VK_DOWN = 0x28;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr uint32_t VK_MEDIA_NEXT_TRACK = 0xB0;
constexpr uint32_t VK_MEDIA_PREV_TRACK = 0xB1;
constexpr uint32_t VK_MEDIA_STOP = 0xB2;
constexpr uint32_t VK_MEDIA_PLAY_PAUSE = 0xB3;

// Modifier keys held with a key or a wheel notch.
enum KeyModifier : uint32_t { ModifierShift = 1, ModifierControl = 2, ModifierAlt = 4 };

// A key went down (again, when held: the repeat gets lParam bit 30). WM_KEYDOWN with
// wParam = the virtual key and lParam = repeat count 1, bit 29 with Alt, bit 30 when
// it was already down. A key code of 0 or above 0xFE is dropped.
void keyPress(uint32_t virtualKey, uint32_t modifiers);
// The key came up: WM_KEYUP with lParam bits 30 and 31 set.
void keyRelease(uint32_t virtualKey, uint32_t modifiers);

// The window keys are sent to: the focus window, else the active top-level; 0.
Hwnd keyboardTarget();

// Of Shift, Control and Alt as the key event being handled reported them, and of the
// keys pressed and not released: negative (high bit set) while down, else 0.
int16_t getKeyState(int32_t virtualKey);

// The wheel turned by `delta` (WHEEL_DELTA per notch, away from the user positive) at
// a screen point: WM_MOUSEWHEEL to the window under it (the capture window first),
// wParam = delta in the signed high word and MK_* in the low one, lParam = the screen
// point (x low, y high, signed), as Win32 packs it. Nothing when no window is there or
// delta is 0.
void mouseWheel(int32_t screenX, int32_t screenY, int32_t delta, uint32_t modifiers);

// WM_KEYDOWN's lParam says the key was already down: a held key repeating.
constexpr bool isKeyRepeat(Lparam lParam) { return (static_cast<uint32_t>(lParam) & (1u << 30)) != 0; }

// Unpacks WM_MOUSEWHEEL's wParam.
constexpr int32_t wheelDeltaFromWparam(Wparam wParam)
{
    return static_cast<int16_t>(static_cast<uint16_t>(wParam >> 16));
}

} // namespace plat
