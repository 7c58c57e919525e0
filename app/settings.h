// The user's settings: a small INI file in the user's config folder
// ($XDG_CONFIG_HOME/quorlin-radio/settings.ini), read when asked, never required: a
// missing file or entry gives the defaults.
//
//   [Directory]
//   Enabled=1      ; 0: built-in stations play their own addresses, nothing is looked up
#pragma once

#include <string>

struct AppSettings {
    bool directoryEnabled = true;
};

// The settings file's GBK path; empty when the user has no config folder.
std::string settingsFile();

// The settings as the file says now; the defaults for what it does not say.
AppSettings readSettings();
