// Our own reader of a live HLS stream: every playlist and segment it fetches is checked
// as an http:// or https:// address. Given the playlist our HTTP reader read, it picks
// the variant (hls_playlist.h), fetches the media playlist, starts a few segments
// behind the live edge, and writes the segments in order into a pipe that our decoder
// reads: MPEG-TS as its audio stream alone (ts_audio_extractor.h; unchanged when that
// audio is of another kind), packed AAC or MP3 with their ID3 tags cut out. It reloads
// the playlist every target duration (half of it after a reload without news), skips
// ahead when it fell off the playlist and ends the pipe at #EXT-X-ENDLIST. AES-128
// segments are decrypted on the way (hls_decrypt.h). A fetch that fails after the
// decision is asked again as a broken live stream is. Created by StreamAttempt, torn
// down with it; runs on its own thread.
#pragma once

#include "platform/media/stream/icy_source.h"
#include "platform/media/stream/ts_audio_extractor.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace plat {

class HttpConnection;
struct HlsPlaylist;
struct HlsSegment;

class HlsSource {
public:
    // Decided (once the first segment's bytes tell what it holds), Failed, Stalled and
    // Resumed, as IcySource sends them; on the reader's thread, never after abort().
    using Event = IcySource::Event;
    using Listener = IcySource::Listener;

    // `body`: the playlist as read from `url` (its final address).
    HlsSource(std::string url, std::string body, std::string userAgent, Listener listener);
    ~HlsSource(); // aborts and joins (may block: teardown thread only)
    HlsSource(const HlsSource&) = delete;
    HlsSource& operator=(const HlsSource&) = delete;

    // Makes the pipe and starts the reader; false when there is no pipe (nothing runs).
    bool start();
    // Any thread: every wait of the reader ends within a slice.
    void abort();

    bool decided() const { return m_decided.load(); }
    // The end of the pipe the decoder reads; valid while the source lives.
    int readFd() const { return m_readFd; }
    // Once decided(): the demuxer for the segments (hls_segment_bytes.h).
    const char* demux() const { return m_demux; }

private:
    void run();
    void refuse(EngineCondition condition);
    void finishStream(EngineCondition condition);
    // Reads the answer to `url` whole (redirects followed, each hop checked) into
    // `body`, at most one byte more than a playlist may have; `finalUrl` is where it
    // came from. Opening, or the failure.
    EngineCondition fetchPlaylist(const std::string& url, std::chrono::steady_clock::time_point deadline,
        std::string& body, std::string& finalUrl);
    // The fetch, parse and checks of a media playlist; Opening with `out` filled.
    EngineCondition loadMediaPlaylist(
        const std::string& url, std::chrono::steady_clock::time_point deadline, HlsPlaylist& out);
    // One segment's bytes into the pipe (the first also decides the demultiplexer).
    // `wrote`: some of its bytes went out (it is not asked again then).
    EngineCondition streamSegment(
        const HlsSegment& segment, std::chrono::steady_clock::time_point deadline, bool& wrote);
    // Opens `url` with redirects followed and reads its head; a 2xx answer's connection
    // with the first body bytes in `body`.
    EngineCondition openBody(std::string url, std::chrono::steady_clock::time_point deadline,
        std::unique_ptr<HttpConnection>& connection, std::string& body, std::string& finalUrl);
    // The AES-128 key at `uri` into m_key (the last one is kept: keys change rarely).
    EngineCondition loadKey(const std::string& uri, std::chrono::steady_clock::time_point deadline);
    bool writeAudio(const char* data, size_t size);
    bool sleepUntil(std::chrono::steady_clock::time_point until);
    // Stalled once the audio written so far has played out (with a grace); Resumed
    // when the next bytes go out after that.
    void noteStall();
    // The first bytes of a segment of `length` went out.
    void noteWritten(std::chrono::milliseconds length);

    std::string m_url;
    std::string m_body;
    std::string m_userAgent;
    Listener m_listener;
    std::atomic<bool> m_abort { false };
    std::atomic<bool> m_decided { false };
    const char* m_demux = nullptr; // written before the Decided event, read after it
    // MPEG-TS segments reach the decoder as their audio alone (ts_audio_extractor.h).
    bool m_extractAudio = false; // reader thread
    TsAudioExtractor m_tsAudio; // reader thread
    std::string m_keyUri; // reader thread
    std::array<uint8_t, 16> m_key {};
    int m_readFd = -1;
    int m_writeFd = -1;
    // Reader thread: when the first bytes went out and how much audio went since.
    std::chrono::steady_clock::time_point m_firstWrite {};
    std::chrono::milliseconds m_written { 0 };
    bool m_stallTold = false;
    std::chrono::steady_clock::time_point m_stalledAt {};
    std::thread m_thread;
};

} // namespace plat
