// The user's settings: a small INI file in the user's config folder
// ($XDG_CONFIG_HOME/quorlin-radio/settings.ini), read when asked, never required: a
// missing file or entry gives the defaults, and so does a value that is no number.
//
//   [Directory]
//   Enabled=1      ; 0: built-in stations play their own addresses, nothing is looked up
//   [Player]
//   Volume=50      ; 0 to 100, written by the player whenever the volume changes
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t defaultVolume = 50;

struct AppSettings {
    bool directoryEnabled = true;
    int32_t volume = defaultVolume; // 0 to 100
};

// The settings file's GBK path; empty when the user has no config folder.
std::string settingsFile();

// The settings as the file says now; the defaults for what it does not say.
AppSettings readSettings();

// Keeps the volume (clamped to 0 to 100) in the settings file, making its folder when
// missing. 1 when written, 0 when there is no config folder or it cannot be written.
int writeVolumeSetting(int32_t volume);

// A volume as the file gives it: a whole number 0 to 100 (blanks around it allowed);
// anything else gives defaultVolume.
int32_t parseVolume(const std::string& text);
