// The log ring; see log_ring.h.
#include "platform/media/stream/log_ring.h"

namespace plat {

// Appends lines until the capacity is reached, then overwrites the oldest slot in place, all under
// one mutex; a capacity of zero becomes one, keeping the modulo valid.
LogRing::LogRing(size_t capacity, size_t maxLineBytes)
    : m_capacity(capacity ? capacity : 1)
    , m_maxLineBytes(maxLineBytes)
{
    m_lines.reserve(m_capacity);
}

void LogRing::add(std::string_view line)
{
    // Copied before locking, so this allocation doesn't hold up other threads.
    std::string text(line.substr(0, m_maxLineBytes));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_lines.size() < m_capacity)
        m_lines.push_back(std::move(text));
    else
        m_lines[m_next] = std::move(text);
    m_next = (m_next + 1) % m_capacity;
    ++m_total;
}

std::vector<std::string> LogRing::lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_lines.size() < m_capacity)
        return m_lines;
    std::vector<std::string> ordered;
    ordered.reserve(m_capacity);
    // Once full, m_next is the oldest slot: capacity 3 after four adds reads 1, 2, 0.
    for (size_t i = 0; i < m_capacity; ++i)
        ordered.push_back(m_lines[(m_next + i) % m_capacity]);
    return ordered;
}

size_t LogRing::total() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_total;
}

} // namespace plat
