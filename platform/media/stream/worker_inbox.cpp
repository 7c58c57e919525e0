// The worker's inbox; see worker_inbox.h.
#include "platform/media/stream/worker_inbox.h"

namespace plat {

// Pushes overwrite the command or settings slot, or append to the event queue, under one mutex and
// then signal wait(), which empties everything in one go.
bool WorkerInbox::pushCommand(WorkerCommand command)
{
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Read before the slot is filled: two pushes with no wait() between them return true, then
        // false.
        first = !m_command.has_value();
        m_command = std::move(command);
    }
    m_signal.notify_one();
    return first;
}

void WorkerInbox::pushSettings(const MediaPlayerSettings& settings)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_settings = settings;
    }
    m_signal.notify_one();
}

void WorkerInbox::pushEvent(const AttemptEvent& event)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    m_signal.notify_one();
}

void WorkerInbox::quit()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_signal.notify_one();
}

WorkerInbox::Taken WorkerInbox::wait(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Checks the state first, so a push made before the wait is not missed; at the deadline the
    // result may be empty.
    m_signal.wait_until(
        lock, deadline, [this] { return m_quit || m_command || m_settings || !m_events.empty(); });
    Taken taken;
    taken.command = std::move(m_command);
    taken.settings = std::move(m_settings);
    taken.events.swap(m_events);
    // Copied and never cleared, so each later wait() returns at once.
    taken.quit = m_quit;
    // A moved-from optional still holds a value; without the reset the next wait() would take a
    // stale command.
    m_command.reset();
    m_settings.reset();
    return taken;
}

} // namespace plat
