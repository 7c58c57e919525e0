// Keyboard and wheel input; see keyboard.h.
#include "platform/core/keyboard.h"

#include "platform/core/geometry.h"
#include "platform/core/input.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window_record.h"

namespace plat {

namespace {

constexpr Lparam repeatCountOne = 1;
constexpr Lparam altDownBit = 1 << 29;
constexpr Lparam wasDownBit = 1 << 30;
constexpr Lparam releasingBit = static_cast<Lparam>(1u << 31);

bool validKey(uint32_t virtualKey) { return virtualKey != 0 && virtualKey < 0xFF; }

uint32_t modifierOf(int32_t virtualKey)
{
    switch (virtualKey) {
    case static_cast<int32_t>(VK_SHIFT):
        return ModifierShift;
    case static_cast<int32_t>(VK_CONTROL):
        return ModifierControl;
    case static_cast<int32_t>(VK_MENU):
        return ModifierAlt;
    default:
        return 0;
    }
}

void sendKey(uint32_t message, uint32_t virtualKey, Lparam flags, uint32_t modifiers)
{
    windowSystem().keyModifiers = modifiers;
    Hwnd target = keyboardTarget();
    if (target == 0)
        return;
    Lparam lParam = repeatCountOne | flags | ((modifiers & ModifierAlt) ? altDownBit : 0);
    sendMessage(target, message, virtualKey, lParam);
}

} // namespace

Hwnd keyboardTarget()
{
    WindowSystemState& state = windowSystem();
    if (state.focus != 0 && findWindow(state.focus))
        return state.focus;
    if (state.active != 0 && findWindow(state.active))
        return state.active;
    return 0;
}

void keyPress(uint32_t virtualKey, uint32_t modifiers)
{
    if (!validKey(virtualKey))
        return;
    bool wasDown = !windowSystem().keysDown.insert(virtualKey).second;
    sendKey(WM_KEYDOWN, virtualKey, wasDown ? wasDownBit : 0, modifiers);
}

void keyRelease(uint32_t virtualKey, uint32_t modifiers)
{
    if (!validKey(virtualKey))
        return;
    windowSystem().keysDown.erase(virtualKey);
    sendKey(WM_KEYUP, virtualKey, wasDownBit | releasingBit, modifiers);
}

int16_t getKeyState(int32_t virtualKey)
{
    const WindowSystemState& state = windowSystem();
    uint32_t modifier = modifierOf(virtualKey);
    bool down = modifier != 0
        ? (state.keyModifiers & modifier) != 0
        : virtualKey > 0 && state.keysDown.count(static_cast<uint32_t>(virtualKey)) != 0;
    return down ? static_cast<int16_t>(0x8000u) : 0;
}

void mouseWheel(int32_t screenX, int32_t screenY, int32_t delta, uint32_t modifiers)
{
    WindowSystemState& state = windowSystem();
    state.keyModifiers = modifiers;
    // A turn of many notches at once is still a 16-bit delta.
    if (delta > 0x7FFF)
        delta = 0x7FFF;
    if (delta < -0x8000)
        delta = -0x8000;
    if (delta == 0)
        return;
    Point point { screenX, screenY };
    Hwnd target = state.capture != 0 && findWindow(state.capture) ? state.capture : windowFromPoint(point);
    if (target == 0)
        return;
    uint32_t keys = (state.buttonDown ? MK_LBUTTON : 0) | ((modifiers & ModifierShift) ? MK_SHIFT : 0)
        | ((modifiers & ModifierControl) ? MK_CONTROL : 0);
    Wparam wParam = (static_cast<uint32_t>(static_cast<uint16_t>(delta)) << 16) | keys;
    sendMessage(target, WM_MOUSEWHEEL, wParam, makePointLparam(screenX, screenY));
}

} // namespace plat
