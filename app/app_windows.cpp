// The one AppWindows instance.
#include "app/app_windows.h"

AppWindows& appWindows()
{
    static AppWindows instance;
    return instance;
}

void setPlayerComponent(plat::MediaPlayer* player) { appWindows().player = player; }

void setMediaSession(plat::MediaSession* session) { appWindows().mediaSession = session; }

void setStationDirectory(plat::StationDirectory* directory) { appWindows().directory = directory; }
