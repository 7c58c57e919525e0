// Timers as WM_TIMER messages: setTimer arms one for a window, and from then on, every
// `elapseMs`, WM_TIMER (wParam = the timer's id) is posted to that window until
// killTimer. One thread of its own sleeps until the next timer is due and posts it, so
// timers wake any backend's wait the way any posted message does.
// UI thread only (the thread only posts).
#pragma once

#include "platform/core/handles.h"

#include <cstdint>

namespace plat {

// Arms (or re-arms, from now) timer `id` of `window`. Returns `id`; 0 for id 0, a zero
// interval or a dead window.
uintptr_t setTimer(Hwnd window, uintptr_t id, uint32_t elapseMs);
// Disarms the timer; a WM_TIMER of it already queued is still delivered. 1 when it
// was armed, 0 otherwise.
int32_t killTimer(Hwnd window, uintptr_t id);

// For tests: posts every armed timer's WM_TIMER now, as if its time had come, and
// counts its next interval from now. Returns how many were posted.
int32_t elapseTimersNow();

} // namespace plat
