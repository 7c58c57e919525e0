// One attempt to play one address: our reader of it (for http://, https:// and
// mmsh://, our HTTP reader, which decides first whether its audio plays, a playlist's
// entries are next, or an HLS playlist goes to our HLS reader; for rtsp://, the
// libavformat session), and the playback that decodes and plays what the reader
// delivers, whose events go to the worker's inbox tagged with the attempt's number.
// Started and inspected by the worker thread; torn down on the teardown thread,
// because joining the readers' and the playback's threads can take a moment.
#pragma once

#include "platform/media/engine/pcm_format.h"
#include "platform/media/engine/sink_output.h"
#include "platform/media/media_player.h"
#include "platform/media/stream/worker_inbox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class HlsSource;
class IcySource;
class RtspSource;
class StreamPlayback;
struct DecoderSource;

using AudioSinkFormat = PcmFormat;

class StreamAttempt {
public:
    ~StreamAttempt(); // releases what the teardown left (nothing, after teardown())
    StreamAttempt(const StreamAttempt&) = delete;
    StreamAttempt& operator=(const StreamAttempt&) = delete;

    // Starts the reader for `address` (and, where no reader of ours decides first, the
    // playback). Null when nothing can read it (the caller counts it as OpenFailed). A
    // null `sink` plays through the system's audio output. `maxEntries`: how many
    // entries of a playlist can still be tried.
    static std::unique_ptr<StreamAttempt> start(uint64_t id, const std::string& address,
        const std::shared_ptr<WorkerInbox>& inbox, const std::shared_ptr<const AudioSink>& sink,
        AudioSinkFormat format, const MediaPlayerSettings& settings, size_t maxEntries);

    // The state the readers' and the playback's callbacks share with the worker; defined
    // in the .cpp.
    struct Context;

    uint64_t id() const { return m_id; }
    const std::string& address() const { return m_address; }

    // After the reader's SourceDecided event: starts the playback its decision asks for
    // (its pipe, or an address FFmpeg opens); with entries instead (hasEntries()),
    // nothing; for an HLS playlist, the HLS reader, whose own SourceDecided calls this
    // again for its pipe. False when the playback cannot start (the caller counts it as
    // OpenFailed). Worker thread.
    bool proceed();
    // Whether our reader found a playlist or a redirect to another protocol: its
    // entries() are next (worker thread).
    bool hasEntries() const;

    // Volume, mute and rate of the settings (the rate slowed while our reader's cushion
    // grows; again at each CushionChanged) (worker thread); kept for a playback that
    // proceed() is still to start.
    void apply(const MediaPlayerSettings& settings);
    // The speed (of the settings' rate) while the cushion grows; before proceed().
    void setGrowRate(double rate) { m_growRate = rate; }
    // The first audio plays: from now on the cushion may slow it (worker thread).
    void audioStarted(const MediaPlayerSettings& settings);
    // The addresses of the entries a playlist turned into, in order (checked, absolute)
    // (worker thread).
    std::vector<std::string> entries() const;
    // The station's ICY StreamTitle, bytes unconverted, as our reader received it; empty
    // when there is none (worker thread).
    std::string nowPlaying() const;

    // Stops and releases everything; blocking, teardown thread only.
    static void teardown(std::unique_ptr<StreamAttempt> attempt);

private:
    StreamAttempt() = default;
    bool launch(DecoderSource source);
    void release();

    uint64_t m_id = 0;
    std::string m_address;
    std::unique_ptr<RtspSource> m_rtsp;
    std::unique_ptr<IcySource> m_icy;
    std::unique_ptr<HlsSource> m_hls; // after m_icy: made from its HLS playlist
    std::unique_ptr<StreamPlayback> m_playback; // after the readers it reads
    std::shared_ptr<Context> m_context;
    std::shared_ptr<const AudioSink> m_sink;
    AudioSinkFormat m_format;
    MediaPlayerSettings m_settings;
    double m_growRate = 1.0;
    bool m_audioStarted = false;
};

} // namespace plat
