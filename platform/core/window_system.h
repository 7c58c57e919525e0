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
// without sending any message, and restores the settings' defaults. Handles stay
// unique: the counter is not reset. For tests.
void resetWindowSystem();

} // namespace plat
