// Volume steps; see volume_control.h.
#include "app/volume_control.h"

#include "app/app_windows.h"
#include "app/media_session_bridge.h"

#include <algorithm>

void changeVolumeBy(int32_t steps)
{
    const plat::MediaPlayer* player = appWindows().player;
    if (!player)
        return;
    // Far past either end is that end: no step count can overflow the sum.
    const int32_t bounded = std::clamp(steps, -100, 100);
    setPlayerVolume(std::clamp(player->settings().volume + bounded * kVolumeStep, 0, 100));
}
