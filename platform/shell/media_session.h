// What the player publishes to the desktop's media controls (media keys, the sound
// menu, playerctl): a state record the application refreshes with update(), which
// announces only what changed, and the commands the desktop may send, as handlers.
// Implemented over MPRIS by MprisSession (platform/desktop) and by the tests' fakes;
// filled by the application's bridge. UI thread only; a handler may run inside the
// desktop's callback, so it should only post a message and return.
#pragma once

#include <functional>
#include <string>

namespace plat {

enum class PlaybackStatus { Stopped, Paused, Playing };

struct MediaSessionState {
    PlaybackStatus playbackStatus = PlaybackStatus::Stopped;
    std::string trackId; // a D-Bus object path naming what plays; empty: nothing chosen
    std::string title; // UTF-8, like every text here
    std::string album; // empty: none
    std::string url;
    bool canGoNext = false;
    bool canGoPrevious = false;
    double volume = 0.5; // 0.0 to 1.0

    friend bool operator==(const MediaSessionState&, const MediaSessionState&) = default;
};

// The commands, each a function the session calls when the desktop asks; a missing one
// makes its command do nothing.
struct MediaSessionHandlers {
    std::function<void()> next;
    std::function<void()> previous;
    std::function<void()> playPause;
    std::function<void()> play;
    std::function<void()> pause;
    std::function<void()> stop;
    std::function<void()> raise; // show the player's window
    std::function<void()> quit;
    std::function<void(double volume)> setVolume; // as asked: may lie outside 0.0 to 1.0
};

class MediaSession {
public:
    virtual ~MediaSession() = default;

    virtual void setHandlers(MediaSessionHandlers handlers) = 0;
    // Publishes `state`; the desktop is told only of what differs from the state
    // published before (nothing at all when it is the same).
    virtual void update(const MediaSessionState& state) = 0;
    // The state last published (the defaults above before the first update).
    virtual const MediaSessionState& state() const = 0;
};

} // namespace plat
