// The settings file; see settings.h.
#include "app/settings.h"

#include "platform/profile/profile.h"
#include "platform/system/user_folders.h"

#include <algorithm>
#include <cctype>

namespace {

// Keeps the settings in one INI file and turns its text into checked values. Reading starts from
// the defaults and overwrites them entry by entry, with the volume passing through parseVolume;
// writing clamps the volume and first makes the folder.
constexpr const char* settingsName = "\\settings.ini";

} // namespace

std::string settingsFile()
{
    const std::string folder = plat::userFolder(plat::UserFolder::Config);
    return folder.empty() ? std::string() : folder + settingsName;
}

int32_t parseVolume(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return defaultVolume;
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string digits = text.substr(first, last - first + 1);
    // At most three digits keeps stoi within range: "100" passes, while "0100" and "-5" give the
    // default. The cast is needed because isdigit is undefined for negative char values.
    if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return defaultVolume;
    const int32_t volume = std::stoi(digits);
    // Too large a number is not clamped: "150" gives 50, not 100.
    return volume <= 100 ? volume : defaultVolume;
}

AppSettings readSettings()
{
    AppSettings settings;
    const std::string file = settingsFile();
    if (file.empty())
        return settings;
    settings.directoryEnabled = plat::readProfileString(file, "Directory", "Enabled", "1") != "0";
    settings.volume = parseVolume(plat::readProfileString(file, "Player", "Volume", ""));
    return settings;
}

int writeVolumeSetting(int32_t volume)
{
    const std::string folder = plat::madeUserFolder(plat::UserFolder::Config);
    if (folder.empty())
        return 0;
    return plat::writeProfileString(
        folder + settingsName, "Player", "Volume", std::to_string(std::clamp(volume, 0, 100)));
}
