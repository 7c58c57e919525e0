// A bounded byte pipe between two threads: the RTSP reader writes MPEG-TS bytes, the
// playback's decoder reads them through RtspSource::readCallback. Both ends wait in short slices, so closing
// the pipe from any thread frees them at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace plat {

class BytePipe {
public:
    explicit BytePipe(size_t capacity);

    // Appends all of `data`, waiting while the pipe is full. False when the pipe
    // was closed or aborted first.
    bool write(const uint8_t* data, size_t size);
    // Up to `size` bytes: waits until some are there, the writer finished (0 then, at
    // the end) or the pipe was aborted (-1). Waits at most `timeout` before returning
    // -2 with nothing read, so the caller can look at its own flags.
    long read(uint8_t* out, size_t size, std::chrono::milliseconds timeout);
    // The writer is done: readers get what is left, then 0.
    void finish();
    // Ends both sides now: writers get false, readers -1.
    void abort();
    bool aborted() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<uint8_t> m_bytes;
    size_t m_capacity;
    bool m_finished = false;
    bool m_aborted = false;
};

} // namespace plat
