// The player's volume: set by the wheel over the main window and the Up / Down keys
// (in steps), and by the desktop's media session (a value). Each change goes to the
// hosted component, shows "音量 NN%" in the status line for a moment, is published to
// the media session and is kept in the settings file for the next start. UI thread.
#pragma once

#include <cstdint>

// One step of changeVolumeBy, in percent.
constexpr int32_t volumeStep = 5;

// The volume `steps` steps of 5 up (or down, for a negative count), within 0 to 100.
void changeVolumeBy(int steps);
// The volume at `percent`, clamped to 0 to 100.
void setVolume(int percent);
// The component's volume now (0 to 100); the settings' before a component is hosted.
int32_t currentVolume();
