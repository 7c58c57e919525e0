// The timers' table and the thread that posts them; see timers.h.
#include "platform/core/timers.h"

#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
    std::chrono::milliseconds interval;
    Clock::time_point due;
};

// Never destroyed: the thread may still be waiting when the process ends.
struct TimerTable {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::pair<Hwnd, uintptr_t>, Timer> timers;
    bool started = false;

    // Posts what is due, re-arms it, and sleeps until the next one or a change.
    [[noreturn]] void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            const Clock::time_point now = Clock::now();
            Clock::time_point next = now + std::chrono::hours(1);
            for (auto it = timers.begin(); it != timers.end();) {
                if (it->second.due <= now) {
                    // A window gone since takes its timers with it.
                    if (!postMessage(it->first.first, WM_TIMER, it->first.second, 0)) {
                        it = timers.erase(it);
                        continue;
                    }
                    it->second.due = now + it->second.interval;
                }
                next = std::min(next, it->second.due);
                ++it;
            }
            changed.wait_until(lock, next);
        }
    }
};

TimerTable& table()
{
    static TimerTable* timers = new TimerTable;
    return *timers;
}

} // namespace

uintptr_t setTimer(Hwnd window, uintptr_t id, uint32_t elapseMs)
{
    if (id == 0 || elapseMs == 0 || !isWindow(window))
        return 0;
    TimerTable& timers = table();
    {
        std::lock_guard<std::mutex> lock(timers.mutex);
        const std::chrono::milliseconds interval(elapseMs);
        timers.timers[{ window, id }] = Timer { interval, Clock::now() + interval };
        if (!timers.started) {
            timers.started = true;
            std::thread([&timers] { timers.run(); }).detach();
        }
    }
    timers.changed.notify_one();
    return id;
}

int32_t killTimer(Hwnd window, uintptr_t id)
{
    TimerTable& timers = table();
    std::lock_guard<std::mutex> lock(timers.mutex);
    return timers.timers.erase({ window, id }) ? 1 : 0;
}

int32_t elapseTimersNow()
{
    TimerTable& timers = table();
    int32_t posted = 0;
    {
        std::lock_guard<std::mutex> lock(timers.mutex);
        const Clock::time_point now = Clock::now();
        for (auto it = timers.timers.begin(); it != timers.timers.end();) {
            if (!postMessage(it->first.first, WM_TIMER, it->first.second, 0)) {
                it = timers.timers.erase(it);
                continue;
            }
            it->second.due = now + it->second.interval;
            ++posted;
            ++it;
        }
    }
    timers.changed.notify_one();
    return posted;
}

} // namespace plat
