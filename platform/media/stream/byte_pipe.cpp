// The byte pipe; see byte_pipe.h.
#include "platform/media/stream/byte_pipe.h"

#include <algorithm>

namespace plat {

// A capacity of 0 becomes 1; otherwise write() would wait for room that can never come.
BytePipe::BytePipe(size_t capacity)
    : m_capacity(capacity ? capacity : 1)
{
}

bool BytePipe::write(const uint8_t* data, size_t size)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Data larger than the pipe goes in piece by piece as the reader makes room. When the pipe
    // ends midway, the pieces already appended stay in it although the call returns false.
    while (size > 0) {
        m_changed.wait(lock, [this] { return m_aborted || m_finished || m_bytes.size() < m_capacity; });
        if (m_aborted || m_finished)
            return false;
        size_t room = std::min(size, m_capacity - m_bytes.size());
        m_bytes.insert(m_bytes.end(), data, data + room);
        data += room;
        size -= room;
        m_changed.notify_all();
    }
    return true;
}

long BytePipe::read(uint8_t* out, size_t size, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    bool ready
        = m_changed.wait_for(lock, timeout, [this] { return m_aborted || m_finished || !m_bytes.empty(); });
    // Abort is tested before the bytes, so whatever is still in the pipe is dropped. After
    // finish() the remaining bytes are delivered first.
    if (m_aborted)
        return -1;
    if (!ready)
        return -2;
    if (m_bytes.empty())
        return 0; // finished and drained
    size_t count = std::min(size, m_bytes.size());
    std::copy_n(m_bytes.begin(), count, out);
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(count));
    // Reader and writer wait on the same condition variable, so this is what wakes a writer
    // waiting for room.
    m_changed.notify_all();
    return static_cast<long>(count);
}

void BytePipe::finish()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

void BytePipe::abort()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_aborted = true;
    m_changed.notify_all();
}

bool BytePipe::aborted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_aborted;
}

} // namespace plat
