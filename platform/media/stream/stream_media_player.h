// The media-player component over our own readers and playback. The UI thread only
// records what was asked and sets the immediate state; a worker thread of the component
// starts each attempt (stream_attempt.h), follows playlists, rolls MMS over to its
// protocols in turn, runs the no-audio watchdog and reports states back through the
// status channel. Blocking teardown runs on the engine's teardown thread.
#pragma once

#include "platform/media/media_player.h"
#include "platform/media/media_status_channel.h"
#include "platform/media/stream/stream_attempt.h"
#include "platform/media/stream/stream_cushion.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// How long an attempt may go without audio before the watchdog ends it and reports
// it as timed out: the one bound on the whole attempt, whatever its reader and decoder
// wait for (each of their waits has a bound of its own, some far longer, and a server
// may keep sending bytes that never decode).
constexpr std::chrono::milliseconds noAudioTimeout { 10000 };
// How long one protocol of an MMS rollover may stay without any answer before the
// next protocol is tried (the URL's whole time is still noAudioTimeout).
constexpr std::chrono::milliseconds rolloverTimeout { 3000 };

struct StreamPlayerOptions {
    // Where decoded audio goes: empty for the system's audio output, or a function
    // (tests, measurements) called on the playback thread with the samples.
    AudioSink audioSink;
    AudioSinkFormat sinkFormat;
    std::chrono::milliseconds noAudioTimeout = plat::noAudioTimeout;
    std::chrono::milliseconds rolloverTimeout = plat::rolloverTimeout;
    // The speed an HTTP stream plays at while its cushion grows (stream_cushion.h); tests
    // take a lower one to grow it in seconds.
    double cushionGrowRate = plat::growRate;
};

class StreamMediaPlayer final : public MediaPlayer {
public:
    explicit StreamMediaPlayer(StreamPlayerOptions options = {});
    // Hands the stream to the teardown thread and ends the worker; does not wait for
    // the stream's threads to end.
    ~StreamMediaPlayer() override;

    void setUrl(const std::string& url) override;
    const std::string& url() const override { return m_url; }
    int32_t playState() const override { return m_channel.state(); }
    void play() override;
    void stop() override;
    const MediaPlayerSettings& settings() const override { return m_settings; }
    void setSettings(const MediaPlayerSettings& settings) override;
    int32_t setStatusChangeHandler(Hwnd host, uint32_t message) override;
    const std::string& nowPlaying() const override { return m_channel.title(); }
    int32_t setNowPlayingHandler(Hwnd host, uint32_t message) override;

    // The newest lines of the engine's log (its notes and FFmpeg's), oldest first.
    static std::vector<std::string> recentLog();
    // Waits until every stream dropped so far is stopped and released, at most
    // `timeout`; true when done. For tests and measurements.
    static bool waitForTeardown(std::chrono::milliseconds timeout);

private:
    class Worker;
    void openCurrent();

    MediaStatusChannel m_channel;
    MediaPlayerSettings m_settings;
    std::string m_url;
    std::unique_ptr<Worker> m_worker;
};

} // namespace plat
