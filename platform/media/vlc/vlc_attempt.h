// One attempt to play one address: a libVLC media and player of their own (and, for
// rtsp://, the libavformat session feeding it; for http://, https:// and mmsh://, our
// own HTTP reader, which decides first whether it feeds libVLC, hands back a
// playlist's entries, lets libVLC open an mmsh:// address we could not read itself, or
// hands an HLS playlist to our HLS reader, which feeds libVLC), whose events go to the
// worker's inbox tagged with the attempt's number.
// Started and inspected by the worker thread; torn down on the teardown thread,
// because stopping a libVLC player can block.
#pragma once

#include "platform/media/media_player.h"
#include "platform/media/vlc/worker_inbox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;

namespace plat {

class HlsSource;
class IcySource;
class RtspSource;

// Decoded audio as interleaved signed 16-bit samples, on a libVLC thread.
using AudioSink = std::function<void(const int16_t* samples, uint32_t frames, int64_t pts)>;

struct AudioSinkFormat {
    uint32_t rate = 44100;
    uint32_t channels = 2;
};

class VlcAttempt {
public:
    ~VlcAttempt(); // releases what the teardown left (nothing, after teardown())
    VlcAttempt(const VlcAttempt&) = delete;
    VlcAttempt& operator=(const VlcAttempt&) = delete;

    // Creates the media and player for `address` and starts it. Null when libVLC
    // refuses the media (the caller counts it as OpenFailed). A null `sink` plays
    // through the system's audio output. For an http://, https:// or mmsh:// address
    // only our reader starts: the media follows in proceed(). `maxEntries`: how many
    // entries of a playlist can still be tried.
    static std::unique_ptr<VlcAttempt> start(libvlc_instance_t* instance, uint64_t id,
        const std::string& address, const std::shared_ptr<WorkerInbox>& inbox,
        const std::shared_ptr<const AudioSink>& sink, AudioSinkFormat format,
        const MediaPlayerSettings& settings, size_t maxEntries);

    // The state libVLC's callbacks share with the worker; defined in the .cpp.
    struct Context;

    uint64_t id() const { return m_id; }
    const std::string& address() const { return m_address; }

    // After the reader's SourceDecided event: creates the media its decision asks for
    // (its pipe, or the address for libVLC to open) and the player, and starts it; with
    // entries instead (hasEntries()), nothing; for an HLS playlist, the HLS reader,
    // whose own SourceDecided calls this again for its pipe. False when libVLC (or the
    // pipe) refuses (the caller counts it as OpenFailed). Worker thread.
    bool proceed();
    // Whether our reader found a playlist or a redirect to another protocol: its
    // entries() are next, and libVLC never sees this address (worker thread).
    bool hasEntries() const;

    // Volume, mute and rate of the settings (the rate slowed while our reader's cushion
    // grows; again at each CushionChanged) (worker thread); kept for a player that
    // proceed() is still to create.
    void apply(const MediaPlayerSettings& settings);
    // The speed (of the settings' rate) while the cushion grows; before proceed().
    void setGrowRate(double rate) { m_growRate = rate; }
    // The first audio plays: from now on the cushion may slow it (worker thread).
    void audioStarted(const MediaPlayerSettings& settings);
    // The addresses of the entries a playlist turned into, in order: our reader's
    // (checked, absolute) or libVLC's after EndReached (worker thread).
    std::vector<std::string> entries() const;
    // The station's ICY StreamTitle, bytes unconverted: as our reader received it, or
    // the media's "now playing" meta as libVLC holds it; empty when there is none
    // (worker thread).
    std::string nowPlaying() const;

    // Stops and releases everything; blocking, teardown thread only.
    static void teardown(std::unique_ptr<VlcAttempt> attempt);

private:
    VlcAttempt() = default;
    bool launch(libvlc_media_t* media);
    void release();

    uint64_t m_id = 0;
    std::string m_address;
    libvlc_media_t* m_media = nullptr;
    libvlc_media_player_t* m_player = nullptr;
    std::unique_ptr<RtspSource> m_rtsp;
    std::unique_ptr<IcySource> m_icy;
    std::unique_ptr<HlsSource> m_hls; // after m_icy: made from its HLS playlist
    std::shared_ptr<Context> m_context;
    // What launching the player needs, kept while the HTTP reader decides.
    libvlc_instance_t* m_instance = nullptr;
    AudioSinkFormat m_format;
    MediaPlayerSettings m_settings;
    double m_growRate = 1.0;
    bool m_audioStarted = false;
};

} // namespace plat
