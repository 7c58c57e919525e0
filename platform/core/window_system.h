// The window system as a whole: which backend it runs on, and a reset to a clean
// state for tests. UI thread only.
#pragma once

namespace plat {

class Backend;

// Makes `backend` the display backend (not owned; it must outlive its use, and
// installBackend(nullptr) detaches it). Without a backend the window system still
// works in memory: nothing is shown, the clock stands at 0, the screen is empty and
// getMessage returns -1 instead of waiting.
void installBackend(Backend* backend);
Backend* installedBackend();

// Forgets every window, class, queued message, focus, capture and drawing object
// without sending any message, and restores the settings' defaults: the windows and
// tray icons leave the backend, then every table of process_state.h is emptied (device
// contexts and GDI objects, the 2-D API's objects and start-up tokens, menus, icons,
// cursors, edit models, message payloads, procedure tokens). Handles stay unique: the
// counters are not reset. Global memory blocks stay, as images and streams still
// holding one may have it locked. For tests.
void resetWindowSystem();

} // namespace plat
