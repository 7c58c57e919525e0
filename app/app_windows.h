// The application's windows and the objects the window layouts hold beside the
// globals: the four window handles (0 while a window is not open), the tray and
// favourites menus, the window icon, the hosted media-player component and the
// desktop's media session. Only the user-interface thread touches it; the message
// procedures keep the handles current.
#pragma once

#include "platform/core/handles.h"
#include "platform/core/messages.h"
#include "platform/media/media_player.h"
#include "platform/net/station_directory.h"
#include "platform/shell/media_session.h"

#include <cstdint>

// Messages the main window receives from the components it hosts.
constexpr uint32_t playerStatusMessage = plat::WM_USER + 1; // wParam = playState
constexpr uint32_t trayIconMessage = plat::WM_USER + 2; // lParam = the pointer message
constexpr uint32_t mediaSessionMessage = plat::WM_USER + 3; // wParam = the command, lParam its value
constexpr uint32_t nowPlayingMessage = plat::WM_USER + 4; // the stream named what it plays
constexpr uint32_t directoryMessage = plat::WM_USER + 5; // wParam = the request id
constexpr uint32_t trayIconId = 1;

struct AppWindows {
    plat::Hwnd mainWindow = 0;
    plat::Hwnd chooserWindow = 0;
    plat::Hwnd historyWindow = 0;
    plat::Hwnd favouritesWindow = 0;
    plat::Hwnd searchWindow = 0;
    plat::Hmenu trayMenu = 0;
    plat::Hicon windowIcon = 0;
    plat::MediaPlayer* player = nullptr; // not owned: the program's entry owns it
    plat::MediaSession* mediaSession = nullptr; // not owned; null without a session bus
    plat::StationDirectory* directory = nullptr; // not owned; null: no station directory
};

AppWindows& appWindows();

// Hands the application the media-player component it hosts on mainWindow. Call
// before the main window is created; the component must outlive the message loop.
void setPlayerComponent(plat::MediaPlayer* player);

// Hands the application the desktop's media session (null: none). Call before the main
// window is created; the session must outlive the message loop.
void setMediaSession(plat::MediaSession* session);

// Hands the application the station directory (null: none). Call before the main
// window is created; the directory must outlive the message loop.
void setStationDirectory(plat::StationDirectory* directory);
