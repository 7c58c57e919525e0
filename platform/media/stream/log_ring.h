// A small in-memory ring of the newest lines of the engine's log (the player's,
// readers' and playback's notes, FFmpeg's warnings and errors), so that they stay out
// of the terminal and are still there for diagnostics. Written from any of their
// threads, read from any thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class LogRing {
public:
    explicit LogRing(size_t capacity, size_t maxLineBytes = 240);

    // Keeps the line (cut to maxLineBytes), dropping the oldest beyond the capacity.
    void add(std::string_view line);
    // The lines kept, oldest first.
    std::vector<std::string> lines() const;
    // Lines added since the start, the dropped ones included.
    size_t total() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    size_t m_capacity;
    size_t m_maxLineBytes;
    size_t m_next = 0;
    size_t m_total = 0;
};

} // namespace plat
