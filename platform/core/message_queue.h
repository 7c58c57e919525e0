// Messages: synchronous sends, the posted queue, paint generation and the loop.
// sendMessage calls the procedure at once and may re-enter; postMessage is the only
// call of the window system that other threads may make.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

#include <cstdint>

namespace plat {

struct Msg {
    Hwnd hwnd = 0;
    uint32_t message = 0;
    Wparam wParam = 0;
    Lparam lParam = 0;
    uint32_t time = 0; // backend clock when retrieved
    Point pt; // pointer position when retrieved
};

// Calls the window's procedure and returns its result; 0 without a call for a dead
// window. UI thread only.
Lresult sendMessage(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam);

// Queues the message and wakes the backend. Window 0 makes a thread message that
// getMessage hands back and dispatchMessage ignores. 1 when queued; 0 for a dead
// window. Thread-safe.
int32_t postMessage(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam);

// Makes getMessage return 0 with WM_QUIT and wParam = exitCode once the posted
// messages before it are retrieved. UI thread only.
void postQuitMessage(int32_t exitCode);

// Next message, waiting in the backend when there is none: posted messages first,
// then the quit request, then WM_PAINT for a window that is invalid and showing (only
// when the queue is empty). 1 for a message, 0 for WM_QUIT, -1 when nothing can
// arrive (no backend, or the backend reports idle).
int32_t getMessage(Msg& msg);
// The same without waiting: 1 and the message, or 0 when there is none. With
// PM_REMOVE a posted message is taken off the queue; WM_PAINT stays until validated.
int32_t peekMessage(Msg& msg, uint32_t removeFlags);
// No keyboard translation exists yet: returns 0.
int32_t translateMessage(const Msg& msg);
// Sends the message to its window; 0 for window 0 or a dead window.
Lresult dispatchMessage(const Msg& msg);

// The message loop: get, translate, dispatch until WM_QUIT. Returns the exit code,
// or -1 when getMessage failed.
int32_t runMessageLoop();

// Dispatches what is pending (posted messages, then paints) without waiting, until
// nothing is left or `maxMessages` were dispatched; stops before a quit request,
// which stays pending. Returns the number dispatched. For tests and the headless
// backend's nested loops.
int32_t pumpMessages(int32_t maxMessages = 10000);

} // namespace plat
