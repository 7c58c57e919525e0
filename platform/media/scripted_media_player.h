// A stand-in for the media player in tests of the application: it plays nothing.
// Tests read which URLs were written and which controls were called, and make it
// report play states and now-playing titles, synchronously or through the message
// queue like the real one. Scripts can make it report states by itself after each
// write, play or stop.
#pragma once

#include "platform/media/media_player.h"
#include "platform/media/media_status_channel.h"

#include <string>
#include <vector>

namespace plat {

class ScriptedMediaPlayer : public MediaPlayer {
public:
    enum class Call { SetUrl, Play, Stop };
    enum class Delivery { Queued, Immediate };

    ScriptedMediaPlayer() = default;

    void setUrl(const std::string& url) override;
    const std::string& url() const override { return m_url; }
    int32_t playState() const override { return m_channel.state(); }
    void play() override;
    void stop() override;
    const MediaPlayerSettings& settings() const override { return m_settings; }
    void setSettings(const MediaPlayerSettings& settings) override { m_settings = settings; }
    int32_t setStatusChangeHandler(Hwnd host, uint32_t message) override;
    const std::string& nowPlaying() const override { return m_channel.title(); }
    int32_t setNowPlayingHandler(Hwnd host, uint32_t message) override;

    // --- scripting ---------------------------------------------------------------
    // Makes the player report `state`. Queued: playState changes and the event is
    // raised when the message loop delivers the report, which is dropped when a write,
    // play or stop comes first (the real player drops stale reports the same way).
    // Immediate: playState changes and the event is raised before the call returns.
    void report(int32_t state, Delivery delivery = Delivery::Queued);
    // States reported through the queue after every later call of that kind (for
    // example {9, 6, 3} after each URL write). An empty list reports nothing.
    void scriptStates(Call call, std::vector<int32_t> states);
    // Makes the stream name what it plays (UTF-8), delivered like report(): queued
    // titles are dropped when a write, play or stop comes first.
    void reportNowPlaying(const std::string& title, Delivery delivery = Delivery::Queued);

    // --- what happened -----------------------------------------------------------
    const std::vector<Call>& calls() const { return m_calls; }
    const std::vector<std::string>& writtenUrls() const { return m_writtenUrls; }
    void clearRecord();
    // The hidden window that delivers queued reports (0 before hosting).
    Hwnd statusWindow() const { return m_channel.window(); }

private:
    void runScript(Call call);

    MediaStatusChannel m_channel;
    MediaPlayerSettings m_settings;
    std::string m_url;
    std::vector<Call> m_calls;
    std::vector<std::string> m_writtenUrls;
    std::vector<int32_t> m_scripts[3];
};

} // namespace plat
