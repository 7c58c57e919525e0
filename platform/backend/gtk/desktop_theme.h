// The desktop's GTK theme, loaded after the first window is on the screen.
//
// GTK parses its whole theme (tens of kilobytes of CSS, ~30 ms) when it makes its
// settings, that is before the first window can exist, although our windows draw
// every pixel themselves and only menus, message boxes and edit fields use the
// theme. So the program starts on an empty theme of its own and loads the desktop's
// theme once the first window has been drawn, or earlier when a themed widget is
// about to be made. A theme the user forces with GTK_THEME is loaded as usual.
// UI thread only.
#pragma once

namespace plat::gtk {

// Before gtk_init and before any thread starts (it writes the environment): makes
// GTK start on the empty theme, unless GTK_THEME is set.
void startOnEmptyTheme();

// Loads the desktop's theme at the next idle moment (after the pending redraws).
void loadDesktopThemeWhenIdle();

// Loads the desktop's theme now; once only, nothing when it is already loaded or
// startOnEmptyTheme() changed nothing. Call before making a themed widget.
void loadDesktopTheme();

// Whether the desktop's theme is in effect (always, unless started on the empty one).
bool desktopThemeLoaded();

// Whether GTK_THEME in our environment is ours (set by startOnEmptyTheme), so that
// programs we start must not inherit it.
bool themeVariableIsOurs();

} // namespace plat::gtk
