// The process's one libVLC instance, created at the first stream (so start-up stays
// fast) and kept for the life of the process, with its log diverted into a ring and
// the teardown thread. Used by the libVLC player's worker; thread-safe.
#pragma once

#include "platform/media/vlc/log_ring.h"
#include "platform/media/vlc/teardown_queue.h"
#include "platform/media/vlc/worker_inbox.h"

#include <cstdint>
#include <memory>
#include <mutex>

struct libvlc_instance_t;

namespace plat {

// How much libVLC buffers before it starts the audio (milliseconds). Stations that
// burst on connect deliver far more than this at once; for a server that sends in
// real time it is the whole cushion against jitter. bench/media_compare.py measures
// the start and the underruns that follow from it.
constexpr int32_t networkCachingMs = 50;
// The same for MMS that libVLC reads itself: its ASF packets carry a third of a second
// of audio or more each, so a shorter cushion runs dry between two packets.
constexpr int32_t mmsCachingMs = 600;
// The same for an MMS stream our reader feeds, whose header tells how much audio a
// packet holds: libVLC starts once the first packet is in and plays it whole, so a
// server sending in real time must bring the next one within the caching. One packet's
// audio, within these bounds (at 96 kbit/s in 4 KiB packets, 342 ms: 250 ms ran dry at
// every packet, 300 ms never did, bench/network_compare.py); mmsCachingMs when unknown.
constexpr int32_t mmsMinCachingMs = 300;
constexpr int32_t mmsMaxCachingMs = 2000;
constexpr int32_t mmsCachingFor(uint32_t packetMilliseconds)
{
    if (packetMilliseconds == 0)
        return mmsCachingMs;
    if (packetMilliseconds < static_cast<uint32_t>(mmsMinCachingMs))
        return mmsMinCachingMs;
    return packetMilliseconds > static_cast<uint32_t>(mmsMaxCachingMs)
        ? mmsMaxCachingMs
        : static_cast<int32_t>(packetMilliseconds);
}

class VlcEngine {
public:
    // The one engine; never destroyed.
    static VlcEngine& shared();

    // The instance, created at the first call; null when libVLC cannot start.
    libvlc_instance_t* instance();

    LogRing& log() { return m_log; }
    TeardownQueue& teardown() { return m_teardown; }

    // The HTTP status code libVLC's log reported on the calling thread since the
    // last call, or 0. libVLC opens a stream and reports its failure on the same
    // (input) thread, so an event callback learns why that very attempt failed.
    static int32_t takeThreadHttpStatus();

    // The attempt whose sound device libVLC opens now: when its log says that no
    // audio output could be made, AudioOutputFailed for `attempt` goes to `inbox`.
    // libVLC names neither the player nor the media in that line, so the newest
    // attempt to play through the system's output is the one it concerns.
    void watchAudioOutput(const std::shared_ptr<WorkerInbox>& inbox, uint64_t attempt);
    // Called by the log callback with each warning or error line, formatted.
    void onLogLine(const char* module, const char* text);

private:
    VlcEngine();

    std::mutex m_mutex;
    libvlc_instance_t* m_instance = nullptr;
    bool m_tried = false;
    LogRing m_log;
    TeardownQueue m_teardown;
    std::mutex m_watchMutex;
    std::weak_ptr<WorkerInbox> m_audioInbox;
    uint64_t m_audioAttempt = 0;
};

} // namespace plat
