// The teardown thread; see teardown_queue.h.
#include "platform/media/stream/teardown_queue.h"

#include <malloc.h>

namespace plat {

namespace {

// Our readers' and the playback's threads live for one stream each and malloc from
// arenas of their own; what a released stream freed there stays resident between the
// few small blocks that outlive it, and with every switch a little more of it does. Handing free pages back
// once the queue is empty keeps a long walk of switches at the size of one.
void returnFreePages() { malloc_trim(0); }

} // namespace

TeardownQueue::~TeardownQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void TeardownQueue::add(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void TeardownQueue::beginHandOff()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_handOffs;
}

void TeardownQueue::endHandOff()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_handOffs > 0)
            --m_handOffs;
    }
    m_idle.notify_all();
}

bool TeardownQueue::waitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(
        lock, timeout, [this] { return m_jobs.empty() && m_running == 0 && m_handOffs == 0; });
}

size_t TeardownQueue::pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.size() + m_running;
}

void TeardownQueue::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // quit with nothing left
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        if (m_jobs.empty()) {
            lock.unlock();
            returnFreePages();
            lock.lock();
        }
        --m_running;
        if (m_jobs.empty() && m_running == 0)
            m_idle.notify_all();
    }
}

} // namespace plat
