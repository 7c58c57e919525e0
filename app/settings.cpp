// The settings file; see settings.h.
#include "app/settings.h"

#include "platform/profile/profile.h"
#include "platform/system/user_folders.h"

std::string settingsFile()
{
    const std::string folder = plat::userFolder(plat::UserFolder::Config);
    return folder.empty() ? std::string() : folder + "\\settings.ini";
}

AppSettings readSettings()
{
    AppSettings settings;
    const std::string file = settingsFile();
    if (file.empty())
        return settings;
    settings.directoryEnabled = plat::readProfileString(file, "Directory", "Enabled", "1") != "0";
    return settings;
}
