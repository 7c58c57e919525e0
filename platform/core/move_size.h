// The move and resize loop's geometry, for backends that run the loop themselves
// (headless): the tracker follows the pointer from where the loop started and moves
// or sizes the window. With full-window dragging on the window follows every pointer
// move; with it off only an outline does, and the window takes the outline's place
// when the button is released. UI thread only.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

#include <cstdint>

namespace plat {

// The rectangle after the pointer moved by (dx, dy) in a loop for `hitCode`:
// HTCAPTION moves it, HTLEFT..HTBOTTOMRIGHT move the named edges. A dragged edge
// stops at the opposite one, so sizes never become negative.
Rect moveSizeRect(const Rect& start, int32_t hitCode, int32_t dx, int32_t dy);

class MoveSizeTracker {
public:
    // Starts at the window's current screen rectangle and the pointer's position;
    // sends WM_ENTERSIZEMOVE.
    MoveSizeTracker(Hwnd window, int32_t hitCode);
    // Finishes at the last pointer position when finish() was not called.
    ~MoveSizeTracker();
    MoveSizeTracker(const MoveSizeTracker&) = delete;
    MoveSizeTracker& operator=(const MoveSizeTracker&) = delete;

    // The pointer is now at `screenPoint`, button still down.
    void track(Point screenPoint);
    // The button went up at `screenPoint`: the window takes its final rectangle,
    // the button counts as up, WM_EXITSIZEMOVE is sent.
    void finish(Point screenPoint);

    bool finished() const { return m_finished; }
    // The rectangle the window has or will have (screen coordinates).
    Rect outline() const { return m_outline; }

private:
    void place(bool repaint);
    Hwnd m_window;
    int32_t m_hitCode;
    Rect m_start;
    Point m_pointerStart;
    Rect m_outline;
    bool m_fullWindow;
    bool m_finished = false;
};

} // namespace plat
