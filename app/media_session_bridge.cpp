// The media session's state, handlers and commands; see media_session_bridge.h.
#include "app/media_session_bridge.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/player_control.h"
#include "app/tray_menu.h"
#include "app/volume_control.h"
#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/shell/menu.h"
#include "platform/text/code_page.h"
#include "skin/controls/skin_controls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Every station is a track of its own, named by its catalogue position.
constexpr const char* trackPathPrefix = "/org/quorlin/radio/station/";

plat::PlaybackStatus playbackStatusFor(int32_t playState)
{
    if (playState == plat::PLAYSTATE_PLAYING)
        return plat::PlaybackStatus::Playing;
    if (playState == plat::PLAYSTATE_PAUSED)
        return plat::PlaybackStatus::Paused;
    return plat::PlaybackStatus::Stopped;
}

// The handlers may run inside the desktop's callback: they only queue the command for
// mainWindow, whose procedure runs it from the message loop.
void post(MediaSessionCommand command, int32_t value = 0)
{
    plat::Hwnd main = appWindows().mainWindow;
    if (main)
        plat::postMessage(main, mediaSessionMessage, static_cast<plat::Wparam>(command), value);
}

int32_t switchValue()
{
    const AppGlobals& g = globals();
    return g.skinControls->switchGetValue(appWindows().mainWindow, g.playSwitchId);
}

// Puts the play switch at `value` (repainted) and runs what a click on it runs, so the
// switch, the tray entry's caption and the player agree.
void switchTo(int32_t value)
{
    const AppGlobals& g = globals();
    if (switchValue() != value)
        g.skinControls->switchSetValue(appWindows().mainWindow, g.playSwitchId, value);
    togglePlay();
}

void raiseMainWindow()
{
    plat::Hwnd main = appWindows().mainWindow;
    // A window hidden with "隐藏软件" comes back the way that entry brings it back, so
    // its check mark goes too.
    if (plat::getMenuState(appWindows().trayMenu, CommandHide, plat::MF_BYCOMMAND) & plat::MF_CHECKED) {
        toggleHidden();
    } else {
        plat::showWindow(main, plat::SW_SHOW);
        plat::showWindow(main, plat::SW_RESTORE);
    }
    plat::bringWindowToTop(main);
}

} // namespace

plat::MediaSessionState mediaSessionState()
{
    const AppGlobals& g = globals();
    const plat::MediaPlayer* player = appWindows().player;
    plat::MediaSessionState state;
    state.playbackStatus = playbackStatusFor(player ? player->playState() : plat::PLAYSTATE_UNDEFINED);
    int32_t index = g.currentStationIndex;
    // A station outside the catalogue is track 0.
    if (index >= 1 || !g.currentStationUrl.empty()) {
        state.trackId = trackPathPrefix + std::to_string(index);
        std::string station = plat::gbkToUtf8(g.currentStationName);
        std::string track = player ? player->nowPlaying() : std::string();
        if (track.empty()) {
            state.title = station;
        } else {
            state.title = track;
            state.album = station;
        }
        if (player)
            state.url = plat::gbkToUtf8(player->url());
    }
    state.canGoNext = index < static_cast<int32_t>(g.stationTable.size());
    state.canGoPrevious = index > 1;
    if (player)
        state.volume = std::clamp(player->settings().volume, 0, 100) / 100.0;
    return state;
}

void connectMediaSession()
{
    plat::MediaSession* session = appWindows().mediaSession;
    if (!session)
        return;
    plat::MediaSessionHandlers handlers;
    handlers.next = [] { post(MediaSessionCommand::Next); };
    handlers.previous = [] { post(MediaSessionCommand::Previous); };
    handlers.playPause = [] { post(MediaSessionCommand::PlayPause); };
    handlers.play = [] { post(MediaSessionCommand::Play); };
    handlers.pause = [] { post(MediaSessionCommand::Pause); };
    handlers.stop = [] { post(MediaSessionCommand::Stop); };
    handlers.raise = [] { post(MediaSessionCommand::Raise); };
    handlers.quit = [] { post(MediaSessionCommand::Quit); };
    handlers.setVolume = [](double volume) {
        int32_t percent = componentVolume(volume);
        if (percent >= 0)
            post(MediaSessionCommand::SetVolume, percent);
    };
    session->setHandlers(std::move(handlers));
    session->update(mediaSessionState());
}

void postMediaSessionCommand(MediaSessionCommand command) { post(command); }

void mediaSessionStateChanged()
{
    if (plat::MediaSession* session = appWindows().mediaSession)
        session->update(mediaSessionState());
}

void runMediaSessionCommand(uint32_t command, int32_t value)
{
    const plat::MediaPlayer* player = appWindows().player;
    switch (static_cast<MediaSessionCommand>(command)) {
    case MediaSessionCommand::Next:
        playNext();
        break;
    case MediaSessionCommand::Previous:
        playPrevious();
        break;
    case MediaSessionCommand::PlayPause:
        // What the tray entry "播放"/"停止" does.
        flipPlaySwitch();
        break;
    case MediaSessionCommand::Play:
        if (!player || player->playState() != plat::PLAYSTATE_PLAYING)
            switchTo(1);
        break;
    case MediaSessionCommand::Pause:
    case MediaSessionCommand::Stop:
        // A station cannot be paused; it stops as the switch stops it.
        switchTo(0);
        break;
    case MediaSessionCommand::Raise:
        raiseMainWindow();
        break;
    case MediaSessionCommand::Quit:
        // What "退出" does.
        endProgram();
        break;
    case MediaSessionCommand::SetVolume:
        setVolume(value);
        break;
    default:
        break;
    }
}

int32_t componentVolume(double volume)
{
    if (std::isnan(volume))
        return -1;
    return static_cast<int32_t>(std::lround(std::clamp(volume, 0.0, 1.0) * 100.0));
}
