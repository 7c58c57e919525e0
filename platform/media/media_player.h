// The media-player component: the automation surface the application drives (URL,
// playState, play, stop, the layout's settings), the status-change event and the
// stream's now-playing title with its change event, which always arrive on the UI
// thread. Implemented by StreamMediaPlayer (platform/media/stream) and by
// ScriptedMediaPlayer for tests of the application. Every call is UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

// The play-state codes of the control's playState property.
constexpr int32_t PLAYSTATE_UNDEFINED = 0;
constexpr int32_t PLAYSTATE_STOPPED = 1;
constexpr int32_t PLAYSTATE_PAUSED = 2;
constexpr int32_t PLAYSTATE_PLAYING = 3;
constexpr int32_t PLAYSTATE_SCAN_FORWARD = 4;
constexpr int32_t PLAYSTATE_SCAN_REVERSE = 5;
constexpr int32_t PLAYSTATE_BUFFERING = 6;
constexpr int32_t PLAYSTATE_WAITING = 7;
constexpr int32_t PLAYSTATE_MEDIA_ENDED = 8;
constexpr int32_t PLAYSTATE_TRANSITIONING = 9;
constexpr int32_t PLAYSTATE_READY = 10;
constexpr int32_t PLAYSTATE_RECONNECTING = 11;
// Ours, beside the control's codes: the stream could be played but no sound device
// could be opened for it, so nothing is heard. The stream is stopped.
constexpr int32_t PLAYSTATE_NO_AUDIO_OUTPUT = 101;

// The settings of the window layout; the defaults are the layout's values.
struct MediaPlayerSettings {
    bool autoStart = true; // writing a URL opens and plays it at once
    int32_t volume = 50; // 0..100
    bool mute = false;
    int32_t playCount = 1; // plays of the stream before it ends
    double rate = 1.0;
    std::string uiMode = "none"; // the component shows nothing of its own
    bool enableContextMenu = false;
    bool enableErrorDialogs = false; // failures surface only as play states
};

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Drops the stream that was playing and, with autoStart, opens and plays `url` at
    // once (playState becomes PLAYSTATE_TRANSITIONING before the call returns). An
    // empty or unusable URL gives a failure state, never a dialog.
    virtual void setUrl(const std::string& url) = 0;
    // Exactly what was last written, blanks and all; empty before the first write.
    virtual const std::string& url() const = 0;
    // The code of the last status-change event delivered (PLAYSTATE_*); the state
    // the newest write, play or stop set when its event is still on its way.
    virtual int32_t playState() const = 0;

    // controls.play(): (re)starts playback on the current URL.
    virtual void play() = 0;
    // controls.stop(): playback stops; playState becomes PLAYSTATE_STOPPED.
    virtual void stop() = 0;

    virtual const MediaPlayerSettings& settings() const = 0;
    // Volume, mute and rate apply to the stream playing and the next ones.
    virtual void setSettings(const MediaPlayerSettings& settings) = 0;

    // Hosts the component, invisible, on `host` and raises the status-change event as
    // sendMessage(host, message, playState, 0) on the UI thread, from the message loop,
    // never from inside another call of this interface. Events of a stream that an
    // earlier write, play or stop dropped are never delivered. 1 when hosted; 0 when
    // `host` is not a live window (no events are raised then).
    virtual int32_t setStatusChangeHandler(Hwnd host, uint32_t message) = 0;

    // The title the stream gives what it plays now (the ICY StreamTitle of a station),
    // as UTF-8 however the station encoded it. Empty while it has named nothing, and
    // from every write, play or stop until the new stream names something.
    virtual const std::string& nowPlaying() const = 0;
    // Raises the now-playing event as sendMessage(host, message, 0, 0) whenever
    // nowPlaying() changes, on the UI thread, from the message loop, never from inside
    // another call of this interface; a title of a stream that was dropped never
    // arrives. 1 when hosted; 0 when `host` is not a live window.
    virtual int32_t setNowPlayingHandler(Hwnd host, uint32_t message) = 0;
};

} // namespace plat
