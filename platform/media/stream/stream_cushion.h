// The audio an HTTP station has sent and our decoder has not read yet, kept in a
// bounded buffer of our own: the reader appends as fast as the server sends (a
// station's connect burst lands here whole), a pump thread of its own feeds the pipe
// the decoder reads, and the decoder drains it only as fast as the output plays. The cushion is what covers a
// stall of the network; its level tells the player when to play slower to grow it.
//
// The policy, with its numbers:
// - at most maxCushionBytes (1 MiB, about a minute at 128 kbit/s) are held; the reader
//   waits while the buffer is full, so a server can never make it grow beyond that;
// - the level in seconds is the bytes held and those waiting in the pipe over the
//   stream's byte rate (read from the first MPEG audio frame header; 128 kbit/s when
//   the stream is no MPEG audio);
// - below cushionFullSeconds the stream plays at growRate of its speed (our time
//   stretch keeps the pitch), so a server that sends in real time grows the cushion
//   by 5 % of the playing time: 1 s after about 20 s and full (2 s) after about 40 s
//   (bench/media_cushion.py measures it); a burst that fills it at once (Icecast's)
//   never slows anything;
// - a stream's first audio waits here until startCushionFor(the link's round trip) is
//   held or has passed: nothing on loopback, 2 round trips (at most a second) on a real
//   network, so the retransmission of a segment lost early is not heard; a burst
//   passes at once; an MMS stream, whose packets hold a third of a second each and whose
//   first packet decodes to less than that, waits at least a third of a packet's time
//   for its second one (mmsStartHold, icy_source.cpp);
// - an MMS stream's byte rate is its header's bitrate; it is held and slowed as any
//   other;
// - once full, it plays at its own speed until a stall drains it below
//   cushionLowSeconds, and then grows it again;
// - the decoder reads the pipe as bytes come (a 4 KiB buffer, no read-ahead), so what
//   it has not decoded yet is in the level seen here.
// Created and ended by IcySource; append() and finish() on the reader's thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace plat {

constexpr size_t maxCushionBytes = 1 << 20;
// 2 s cover a stall of a congested link (1.5 s measured).
constexpr double cushionFullSeconds = 2.0;
constexpr double cushionLowSeconds = 1.5;
// 5 % slower is not heard as slower on speech or music; the pitch stays.
constexpr double growRate = 0.95;
// What a stream holds back before its decoder starts: two round trips of the link (a lost
// segment comes again after about one, or one retransmission timeout), at most 1 s.
constexpr double startCushionFor(double roundTripSeconds)
{
    return roundTripSeconds <= 0.0 ? 0.0 : roundTripSeconds * 2.0 > 1.0 ? 1.0 : roundTripSeconds * 2.0;
}
// The byte rate assumed until (or unless) a frame header tells the real one.
constexpr uint32_t defaultByteRate = 16000;

// The byte rate of an MPEG audio stream (layers 1 to 3, MPEG 1, 2 and 2.5) from the first
// frame header in `bytes` that another header follows at its frame's length; 0 when
// there is none.
uint32_t mpegAudioByteRate(std::string_view bytes);

class StreamCushion {
public:
    // Called on the reader's or the pump's thread when the cushion becomes full (true)
    // or runs low (false); never after abort().
    using Listener = std::function<void(bool full)>;

    // Takes `writeFd` (non-blocking, the pipe the decoder reads) and closes it once the
    // stream is finished and drained, or at destruction.
    StreamCushion(int writeFd, Listener listener);
    ~StreamCushion(); // aborts and joins the pump
    StreamCushion(const StreamCushion&) = delete;
    StreamCushion& operator=(const StreamCushion&) = delete;

    void start();
    // Feeds the decoder nothing until `seconds` of audio beyond the first `uncounted` are
    // held, `seconds` have passed since the first byte, or the stream ends: a server that
    // bursts passes at once, one that sends in real time starts that much ahead. A stream
    // that comes in packets of many milliseconds leaves its first packet uncounted (it is
    // what plays while the second one comes). Before the first append.
    void holdFirst(double seconds, double uncounted = 0.0);
    // The stream's byte rate when its container tells it (an MMS stream's header), in
    // place of one read from MPEG frame headers; before the first append.
    void setByteRate(uint32_t bytesPerSecond);
    // Appends all of `data`, waiting while the buffer is full; false when the pump ended
    // (the pipe could not be written), `deadline` passed or abort() came first.
    bool append(const char* data, size_t size, std::chrono::steady_clock::time_point deadline);
    // No more audio: the pump feeds what is left, then ends the pipe.
    void finish();
    void abort();

    // Bytes held (the pump's chunk in hand included).
    size_t buffered() const;
    bool full() const { return m_full.load(); }
    // The level in seconds of audio at the stream's own speed, the pipe's bytes included.
    double seconds() const;

private:
    void pump();
    // Sends the listener a change of state the level calls for; called with m_mutex held.
    bool levelChanged(size_t held);
    // Bytes written to the pipe that the decoder has not read; called with m_mutex held.
    size_t inPipe() const;

    int m_writeFd = -1;
    Listener m_listener;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_bytes; // held bytes from m_head on
    size_t m_head = 0;
    size_t m_inHand = 0; // taken by the pump, not yet in the pipe
    uint32_t m_byteRate = defaultByteRate;
    bool m_rateKnown = false;
    bool m_finished = false;
    bool m_pumpEnded = false;
    double m_holdSeconds = 0.0;
    double m_holdUncounted = 0.0;
    bool m_released = false; // the pump has fed the decoder its first bytes
    std::chrono::steady_clock::time_point m_firstByte; // when the first byte was appended
    std::atomic<bool> m_abort { false };
    std::atomic<bool> m_full { false };
    std::chrono::steady_clock::time_point m_started;
    double m_loggedSeconds = 0.0; // the highest whole second the log has noted
    std::thread m_thread;
};

} // namespace plat
