// The posted queue (mutex-guarded, the only state other threads touch), sends, paint
// generation and the message loop; see message_queue.h.
#include "platform/core/message_queue.h"

#include "platform/backend/backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue_internal.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/process_state.h"
#include "platform/core/window_record.h"
#include "platform/core/window_system.h"

#include <deque>
#include <mutex>
#include <unordered_set>

namespace plat {

namespace {

struct PostedQueue {
    std::mutex mutex;
    std::deque<Msg> messages;
    std::unordered_set<Hwnd> live;
};

PostedQueue& postedQueue()
{
    // Other threads may post while the UI thread resets: the reset takes the lock.
    static ProcessState<PostedQueue> queue([](PostedQueue& posted) {
        std::lock_guard<std::mutex> lock(posted.mutex);
        posted.live.clear();
        posted.messages.clear();
    });
    return queue.get();
}

uint32_t backendNow()
{
    Backend* backend = installedBackend();
    return backend ? backend->now() : 0;
}

void stamp(Msg& msg)
{
    msg.time = backendNow();
    msg.pt = windowSystem().cursor;
}

bool takePosted(Msg& msg, bool remove)
{
    PostedQueue& queue = postedQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    if (queue.messages.empty())
        return false;
    msg = queue.messages.front();
    if (remove)
        queue.messages.pop_front();
    return true;
}

// One step of retrieval in the documented order; false when nothing is pending.
bool nextPending(Msg& msg, bool remove)
{
    WindowSystemState& state = windowSystem();
    if (takePosted(msg, remove)) {
        stamp(msg);
        return true;
    }
    if (state.quitPending) {
        msg = Msg { 0, WM_QUIT, static_cast<Wparam>(state.quitCode), 0, 0, {} };
        if (remove)
            state.quitPending = false;
        stamp(msg);
        return true;
    }
    if (Hwnd window = windowNeedingPaint()) {
        msg = Msg { window, WM_PAINT, 0, 0, 0, {} };
        stamp(msg);
        return true;
    }
    return false;
}

} // namespace

void queueWindowCreated(Hwnd window)
{
    PostedQueue& queue = postedQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.live.insert(window);
}

void queueWindowRemoved(Hwnd window)
{
    PostedQueue& queue = postedQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.live.erase(window);
    std::erase_if(queue.messages, [window](const Msg& msg) { return msg.hwnd == window; });
}

Lresult sendMessage(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    WndProc procedure = record->proc;
    if (!procedure)
        return defWindowProc(window, message, wParam, lParam);
    return procedure(window, message, wParam, lParam);
}

int32_t postMessage(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    PostedQueue& queue = postedQueue();
    {
        std::lock_guard<std::mutex> lock(queue.mutex);
        if (window != 0 && !queue.live.contains(window))
            return 0;
        queue.messages.push_back(Msg { window, message, wParam, lParam, 0, {} });
    }
    if (Backend* backend = installedBackend())
        backend->wake();
    return 1;
}

void postQuitMessage(int32_t exitCode)
{
    WindowSystemState& state = windowSystem();
    state.quitPending = true;
    state.quitCode = exitCode;
    if (Backend* backend = installedBackend())
        backend->wake();
}

int32_t getMessage(Msg& msg)
{
    // Each pass either returns or waits once in the backend, which returns only when
    // something happened or reports that nothing can.
    for (;;) {
        if (nextPending(msg, true))
            return msg.message == WM_QUIT ? 0 : 1;
        Backend* backend = installedBackend();
        if (!backend || backend->waitForEvents() == WaitResult::Idle) {
            msg = Msg {};
            return -1;
        }
    }
}

int32_t peekMessage(Msg& msg, uint32_t removeFlags)
{
    return nextPending(msg, (removeFlags & PM_REMOVE) != 0) ? 1 : 0;
}

int32_t translateMessage(const Msg&) { return 0; }

Lresult dispatchMessage(const Msg& msg)
{
    if (msg.hwnd == 0)
        return 0;
    return sendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

int32_t runMessageLoop()
{
    Msg msg;
    int32_t result;
    while ((result = getMessage(msg)) > 0) {
        translateMessage(msg);
        dispatchMessage(msg);
    }
    return result == 0 ? static_cast<int32_t>(msg.wParam) : -1;
}

int32_t pumpMessages(int32_t maxMessages)
{
    WindowSystemState& state = windowSystem();
    int32_t dispatched = 0;
    Msg msg;
    while (dispatched < maxMessages && !state.quitPending && nextPending(msg, true)) {
        if (msg.message == WM_QUIT) {
            // A posted WM_QUIT stays for the outer loop to see.
            state.quitPending = true;
            state.quitCode = static_cast<int32_t>(msg.wParam);
            break;
        }
        dispatchMessage(msg);
        ++dispatched;
    }
    return dispatched;
}

} // namespace plat
