// The volume's one road from every control to the component; see volume_control.h.
#include "app/volume_control.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "app/media_session_bridge.h"
#include "app/settings.h"
#include "app/status_line.h"

#include <algorithm>
#include <string>

int32_t currentVolume()
{
    const plat::MediaPlayer* player = appWindows().player;
    return std::clamp(player ? player->settings().volume : globals().settings.volume, 0, 100);
}

void changeVolumeBy(int steps)
{
    // Bounded before it is multiplied: a wheel may report any count.
    const int32_t bounded = std::clamp(steps, -100 / volumeStep, 100 / volumeStep);
    setVolume(currentVolume() + bounded * volumeStep);
}

void setVolume(int percent)
{
    const int32_t volume = std::clamp(percent, 0, 100);
    if (plat::MediaPlayer* player = appWindows().player) {
        plat::MediaPlayerSettings settings = player->settings();
        if (settings.volume != volume) {
            settings.volume = volume;
            player->setSettings(settings);
        }
    }
    if (globals().settings.volume != volume) {
        globals().settings.volume = volume;
        (void)writeVolumeSetting(volume);
    }
    showNotice("音量 " + std::to_string(volume) + "%");
    mediaSessionStateChanged();
}
