// mainWindow: the 300 x 160 skinned player window with the play switch, the previous,
// next, menu and chooser buttons and the status label; it hosts the media-player
// component and the tray icon. Its procedure answers the component's status events,
// the tray icon's events and a close request (which ends the program).
#pragma once

#include "platform/core/handles.h"

#include <cstdint>

// Registers the application's window classes (once per window system), makes the
// window icon, creates mainWindow (whose creation handler builds it) and shows it.
// The player component must be set first. Returns the window, 0 on failure.
plat::Hwnd createMainWindow();

// The creation handler: site host, tray icon, skin, controls, catalogue.
void buildMainWindow();

// Click callback of the four buttons: 1 previous, 2 next, 3 the tray menu at the
// pointer, 4 the station chooser; any other number nothing.
void onMainButton(int32_t windowNumber, int32_t controlNumber, int32_t value);

// Frees what createMainWindow made beside the windows (tray icon, menu, icon). The
// program's end and tests call it after the message loop.
void releaseMainWindow();
