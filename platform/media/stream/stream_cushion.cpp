// The cushion between our HTTP reader and the pipe our decoder reads; see stream_cushion.h.
#include "platform/media/stream/stream_cushion.h"

#include "platform/media/stream/media_engine.h"
#include "platform/media/stream/socket_wait.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// What the pump takes out of the buffer at a time; the pipe itself is kept small, so
// nearly all of the cushion is here, where its level can be seen.
constexpr size_t pumpChunk = 4096;
// The longest either thread waits before it looks again. Nothing signals that a hold's time or a
// deadline has passed, so those are found by waking at least this often.
constexpr auto slice = 50ms;

struct MpegFrame {
    uint32_t bitrate = 0; // bit/s
    uint32_t sampleRate = 0;
    int version = 0; // 3 MPEG 1, 2 MPEG 2, 0 MPEG 2.5
    int layer = 0; // 1 to 3
    size_t length = 0;
};

bool parseMpegHeader(const unsigned char* h, MpegFrame& frame)
{
    // A frame starts with eleven set bits: all of the first byte and the top three of the second.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return false;
    int version = (h[1] >> 3) & 3;
    int layer = 4 - ((h[1] >> 1) & 3);
    int bitrateIndex = h[2] >> 4;
    int rateIndex = (h[2] >> 2) & 3;
    // Version 1 and layer bits 00 (layer 4 here) are reserved, as is rate index 3. Bitrate index 0
    // is free format, which names no bitrate and so gives no frame length; 15 is not allowed.
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;
    static const uint16_t kbps[5][14] = {
        { 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448 }, // MPEG 1, layer 1
        { 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384 }, // MPEG 1, layer 2
        { 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 }, // MPEG 1, layer 3
        { 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256 }, // MPEG 2/2.5, layer 1
        { 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 }, // MPEG 2/2.5, layers 2, 3
    };
    static const uint32_t rates[3] = { 44100, 48000, 32000 };
    int table = version == 3 ? layer - 1 : layer == 1 ? 3 : 4;
    frame.bitrate = kbps[table][bitrateIndex - 1] * 1000u;
    // MPEG 2 halves the MPEG 1 rate and 2.5 quarters it: 44100 becomes 22050 or 11025.
    frame.sampleRate = rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    frame.version = version;
    frame.layer = layer;
    size_t padding = (h[2] >> 1) & 1;
    // Layer 1 counts in slots of four bytes, so its padding adds four, not one. MPEG 1 layer 3 at
    // 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 when padded.
    if (layer == 1)
        frame.length = (12 * frame.bitrate / frame.sampleRate + padding) * 4;
    else if (layer == 3 && version != 3)
        frame.length = 72 * frame.bitrate / frame.sampleRate + padding;
    else
        frame.length = 144 * frame.bitrate / frame.sampleRate + padding;
    return frame.length >= 4;
}

} // namespace

// Tries every offset, so a stream joined in the middle of a frame is read too. It needs one whole
// frame and the next header: 421 bytes for a 417-byte frame. With a varying bitrate the result is
// that of the first matching frame alone.
uint32_t mpegAudioByteRate(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
        MpegFrame frame, next;
        // Two headers a frame apart, alike: a lone 0xFF byte in the audio is no sync.
        if (parseMpegHeader(data + at, frame) && at + frame.length + 4 <= bytes.size()
            && parseMpegHeader(data + at + frame.length, next) && next.version == frame.version
            && next.layer == frame.layer && next.sampleRate == frame.sampleRate)
            return frame.bitrate / 8;
    }
    return 0;
}

StreamCushion::StreamCushion(int writeFd, Listener listener)
    : m_writeFd(writeFd)
    , m_listener(std::move(listener))
{
}

StreamCushion::~StreamCushion()
{
    // The pump must have ended before the descriptor is touched without the lock. It closes the
    // pipe itself and leaves -1, so the close below serves a cushion that was never started.
    abort();
    if (m_thread.joinable())
        m_thread.join();
    if (m_writeFd >= 0)
        close(m_writeFd);
}

void StreamCushion::start()
{
    m_started = Clock::now();
    m_thread = std::thread([this] { pump(); });
}

void StreamCushion::setByteRate(uint32_t bytesPerSecond)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_byteRate divides in every level calculation, so it must never become 0; append() likewise
    // stores only a rate above 0.
    if (bytesPerSecond == 0)
        return;
    m_byteRate = bytesPerSecond;
    m_rateKnown = true;
}

void StreamCushion::holdFirst(double seconds, double uncounted)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holdSeconds = seconds;
    m_holdUncounted = uncounted;
}

void StreamCushion::abort()
{
    m_abort = true;
    // Taking the lock before notifying means a waiter that has just seen the flag unset is already
    // asleep and gets the wake-up.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed.notify_all();
}

size_t StreamCushion::buffered() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes.size() - m_head + m_inHand;
}

double StreamCushion::seconds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<double>(m_bytes.size() - m_head + m_inHand + inPipe()) / m_byteRate;
}

size_t StreamCushion::inPipe() const
{
    // The pump closes the descriptor under the same mutex, so it cannot go away during this call.
    // When the count cannot be read, the level simply leaves the pipe out.
    int count = 0;
    if (m_writeFd < 0 || ioctl(m_writeFd, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<size_t>(count);
}

bool StreamCushion::levelChanged(size_t held)
{
    // What waits in the pipe is still unplayed: counting it keeps the pump's move of a
    // chunk from here into the pipe from changing the level, which at 64 kbit/s and less
    // is more than the gap between full and low.
    double level = static_cast<double>(held + inPipe()) / m_byteRate;
    if (level >= m_loggedSeconds + 1.0) {
        m_loggedSeconds = static_cast<double>(static_cast<int>(level));
        char line[96];
        std::snprintf(line, sizeof line, "cushion: %.0f s after %.1f s", m_loggedSeconds,
            std::chrono::duration<double>(Clock::now() - m_started).count());
        MediaEngine::shared().log().add(line);
    }
    // Between the two limits the state stays as it was: at 16000 bytes/s it becomes full at 32000
    // bytes and low below 24000, while 28000 changes nothing. The caller tells the listener from
    // the returned value.
    bool full = m_full.load();
    if (!full && level >= cushionFullSeconds) {
        m_full = true;
        return true;
    }
    if (full && level < cushionLowSeconds) {
        m_full = false;
        // Lowers the mark so that refilling is logged again: after a fall to 1.4 s the next line
        // comes at 2 s.
        m_loggedSeconds = static_cast<double>(static_cast<int>(level));
        return true;
    }
    return false;
}

// Data larger than the free room goes in piece by piece, so a false return can leave its first
// part in the buffer. The deadline counts only while the buffer is full.
bool StreamCushion::append(const char* data, size_t size, Clock::time_point deadline)
{
    while (size > 0) {
        bool changed = false;
        bool nowFull = false;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_abort.load() && !m_pumpEnded && m_bytes.size() - m_head + m_inHand >= maxCushionBytes) {
                if (Clock::now() >= deadline)
                    return false;
                m_changed.wait_for(lock, slice);
            }
            if (m_abort.load() || m_pumpEnded)
                return false;
            // Spent bytes are dropped only once they make up half the string, so an erase never
            // moves more bytes than it removes.
            if (m_head > 0 && m_head >= m_bytes.size() / 2) {
                m_bytes.erase(0, m_head);
                m_head = 0;
            }
            size_t room = std::min(size, maxCushionBytes - (m_bytes.size() - m_head + m_inHand));
            // Starts the clock of the hold in pump(), at the first audio and not at start().
            if (m_bytes.size() == 0 && m_head == 0 && !m_released)
                m_firstByte = Clock::now();
            m_bytes.append(data, room);
            data += room;
            size -= room;
            if (!m_rateKnown) {
                // The first frames tell the rate; after 16 KiB without one it stays assumed.
                uint32_t rate = mpegAudioByteRate(std::string_view(m_bytes).substr(m_head));
                if (rate > 0)
                    m_byteRate = rate;
                m_rateKnown = rate > 0 || m_bytes.size() - m_head >= 16384;
            }
            changed = levelChanged(m_bytes.size() - m_head + m_inHand);
            nowFull = m_full.load();
            m_changed.notify_all();
        }
        // Called after the lock is released, so a listener may ask for seconds() or buffered(),
        // which take the same mutex.
        if (changed && !m_abort.load() && m_listener)
            m_listener(nowFull);
    }
    return true;
}

void StreamCushion::finish()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

void StreamCushion::pump()
{
    std::string chunk;
    size_t sent = 0;
    while (!m_abort.load()) {
        if (sent == chunk.size()) {
            bool changed = false;
            bool nowFull = false;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_inHand = 0;
                // With a hold of 0.1 s, 0.3 s uncounted and 16000 bytes/s, it opens at 6400 bytes
                // or 0.1 s after the first byte. An empty buffer is never ready, whatever the
                // clock says.
                auto ready = [this] {
                    // Held by its level, or by the time since the first byte for a stream
                    // whose rate is only assumed (AAC at 32 kbit/s would wait four times as long).
                    if (!m_released && !m_finished
                        && static_cast<double>(m_bytes.size() - m_head) / m_byteRate - m_holdUncounted
                            < m_holdSeconds
                        && std::chrono::duration<double>(Clock::now() - m_firstByte).count() < m_holdSeconds)
                        return false;
                    return m_bytes.size() > m_head;
                };
                m_changed.wait_for(lock, slice, [&] { return m_abort.load() || m_finished || ready(); });
                if (m_abort.load())
                    break;
                if (!ready()) {
                    // The end of the stream lifts the hold, so a short stream that never reached
                    // its level is still fed out before the pump ends.
                    if (m_finished && m_bytes.size() == m_head)
                        break;
                    continue;
                }
                // Never reset: a buffer that runs empty later is not held back again.
                m_released = true;
                size_t take = std::min(pumpChunk, m_bytes.size() - m_head);
                chunk.assign(m_bytes, m_head, take);
                // The chunk moves from the buffer's count to m_inHand, so the total held stays the
                // same until the pipe takes it.
                m_head += take;
                m_inHand = take;
                sent = 0;
                changed = levelChanged(m_bytes.size() - m_head + m_inHand);
                nowFull = m_full.load();
                m_changed.notify_all();
            }
            if (changed && !m_abort.load() && m_listener)
                m_listener(nowFull);
        }
        Wait wait = waitFor(m_writeFd, POLLOUT, Clock::now() + slice, m_abort);
        // The chunk is kept, and the loop comes back to its unsent rest without taking a new one.
        if (wait == Wait::TimedOut)
            continue;
        if (wait != Wait::Ready)
            break;
        // The pipe may take only part: after 1000 of 4096 bytes, sent is 1000 and 3096 stay in
        // hand.
        ssize_t count = write(m_writeFd, chunk.data() + sent, chunk.size() - sent);
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            break; // the pipe cannot be written any more
        if (count > 0) {
            sent += static_cast<size_t>(count);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_inHand = chunk.size() - sent;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Makes an append() waiting for room return false, as nothing will drain the buffer now.
    m_pumpEnded = true;
    m_inHand = 0;
    // The decoder reads the end of the stream.
    if (m_writeFd >= 0) {
        close(m_writeFd);
        m_writeFd = -1;
    }
    m_changed.notify_all();
}

} // namespace plat
