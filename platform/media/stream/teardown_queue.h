// One background thread that runs the calls that can block (stopping and releasing a
// stream's readers and playback, closing RTSP sessions) so that neither the UI thread
// nor the player's worker waits for them. Process-wide, owned by MediaEngine; jobs run in order. Each
// time it runs dry it hands the heap's free pages back to the system.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

class TeardownQueue {
public:
    TeardownQueue() = default;
    ~TeardownQueue(); // runs what is left, then ends the thread
    TeardownQueue(const TeardownQueue&) = delete;
    TeardownQueue& operator=(const TeardownQueue&) = delete;

    // Any thread. The thread starts with the first job.
    void add(std::function<void()> job);
    // A job that may still come: a player's command the worker has not acted on yet
    // (it drops the stream it stops). waitIdle() waits for it too; endHandOff() once
    // acted on, whether a job came of it or not.
    void beginHandOff();
    void endHandOff();
    // Waits until every job added or on its way so far has run, at most `timeout`.
    // True when idle.
    bool waitIdle(std::chrono::milliseconds timeout);
    // Jobs added and not yet finished.
    size_t pending() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    size_t m_running = 0;
    size_t m_handOffs = 0;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace plat
