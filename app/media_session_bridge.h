// The player's side of the desktop's media session (appWindows().mediaSession): builds
// the published state from the current station, the player component and the
// catalogue (texts become UTF-8 here), installs the handlers, which only post each
// command to mainWindow, and runs the commands there, from the message loop, with the
// operations the buttons and the tray menu use. Playback calls it at every change.
#pragma once

#include "platform/shell/media_session.h"

#include <cstdint>

// What mediaSessionMessage carries in wParam.
enum class MediaSessionCommand : uint32_t {
    Next = 1,
    Previous,
    PlayPause,
    Play,
    Pause,
    Stop,
    Raise,
    Quit,
    SetVolume, // lParam: the volume, 0 to 100
};

// The state as it stands: the play state 3 is Playing, 2 Paused, any other Stopped; the
// current station's name is the title until the stream names its track, then the
// track is the title and the station the album; no next at the last station, no
// previous at the first one or before any was chosen; the component's volume / 100.
plat::MediaSessionState mediaSessionState();

// Installs the handlers and publishes the state; nothing without a session. Called by
// mainWindow's creation once its controls and the catalogue are there.
void connectMediaSession();

// Publishes the state as it stands now; the session announces only what changed.
// Nothing without a session.
void mediaSessionStateChanged();

// Queues a command for mainWindow as the session's handlers do (safe inside another
// component's callback); nothing before the window exists.
void postMediaSessionCommand(MediaSessionCommand command);

// Runs a command a handler posted; an unknown one does nothing. mainWindow's
// procedure calls it for mediaSessionMessage.
void runMediaSessionCommand(uint32_t command, int32_t value);

// The desktop's volume (0.0 to 1.0) as the component's (0 to 100): rounded, and
// clamped to the range; -1 for a value that is no number.
int32_t componentVolume(double volume);
