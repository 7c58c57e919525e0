// The secondary windows: the station chooser, the play history, the favourites and
// the station search. Each opens without an owner and without blocking the main window, is
// built by its creation handler every time it is created, and is destroyed when
// closed; its handle in appWindows() is 0 while it is not open.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>

enum class SecondaryWindow { Chooser, History, Favourites, Search };

// Registers their classes (once per window system). 1 when they are registered.
int32_t registerSecondaryWindowClasses();

// Creates and shows the window; one already open is restored and raised instead.
// Returns its handle, 0 when it could not be created.
plat::Hwnd openSecondaryWindow(SecondaryWindow which);

// The skinning every secondary window gets: a 24-pixel caption band with the drawn
// title and only the close button, the skin's built-in background picture.
void skinSecondaryWindow(plat::Hwnd window);
