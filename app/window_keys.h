// What the keys do in the application's windows. The windows' procedures call these
// for WM_KEYDOWN the skin's lists did not take (list keys are the skin's, key_handling.h);
// keys typed into a text box never reach them.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>

// `repeat`: the key is held and repeating; the keys that toggle or end something (Space,
// the play key, Escape, Ctrl+Q) act once per press and let their repeats go.
//
// mainWindow: Space as a click on the play switch, Left / Right the previous / next
// station, Up / Down the volume one step up / down, and the keys of every window.
// True when the key did something.
bool mainWindowKey(uint32_t virtualKey, bool repeat);

// A secondary window: Escape closes it as its close button does, and the keys of every
// window. True when the key did something.
bool secondaryWindowKey(plat::Hwnd window, uint32_t virtualKey, bool repeat);

// Every window: the desktop's media keys (play / pause, next, previous) as the main
// window's buttons, Ctrl+Q as the tray menu's "退出". True when the key did something.
bool applicationKey(uint32_t virtualKey, bool repeat);
