#include "app/history.h"

#include "app/globals.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_text.h"
#include "platform/system/file_paths.h"
#include "platform/system/local_time.h"

#include <cstddef>

namespace {

constexpr const char* kTimeEntry = "Time";

std::string currentSection()
{
    const AppGlobals& g = globals();
    return g.currentStationName + "-" + g.currentFrequency;
}

void writeTime(const std::string& file, const std::string& section)
{
    // A file that cannot be written loses the write silently.
    (void)plat::writeProfileString(file, section, kTimeEntry, plat::localTimeText());
}

} // namespace

std::string recentFile() { return plat::programDirectory() + "\\最近播放.K-MDB"; }

std::string favouritesFile() { return plat::programDirectory() + "\\收藏记录.K-MDB"; }

std::string historySection(const StationRecord& station) { return station.name + "-" + station.frequency; }

void recordRecent()
{
    if (globals().currentStationIndex == 0)
        return;
    const std::string section = currentSection();
    const std::string now = plat::localTimeText();
    // Listing, trimming and appending are one edit under the file's lock, so a second
    // copy of the player recording at the same moment cannot push the list past the cap.
    // A file that cannot be written loses the write silently.
    (void)plat::editProfile(recentFile(), [&](plat::ProfileText& text) {
        std::vector<std::string> sections = text.sectionNames();
        for (const std::string& existing : sections) {
            if (existing == section)
                return text.setEntry(section, kTimeEntry, now);
        }
        // Make room for the new one: the oldest go first, whatever they name.
        const std::size_t keep = kRecentCapacity - 1;
        if (sections.size() > keep) {
            sections.resize(sections.size() - keep);
            (void)text.removeSections(sections);
        }
        return text.setEntry(section, kTimeEntry, now);
    });
}

void addFavourite()
{
    if (globals().currentStationIndex == 0)
        return;
    writeTime(favouritesFile(), currentSection());
}

void removeFavourite(const StationRecord& station)
{
    (void)plat::deleteProfileSection(favouritesFile(), historySection(station));
}

std::vector<int32_t> readHistory(std::string_view file)
{
    const std::vector<StationRecord>& stations = globals().stationTable;
    std::vector<int32_t> positions;
    for (const std::string& section : plat::profileSectionNames(file)) {
        for (std::size_t i = 0; i < stations.size(); ++i) {
            if (historySection(stations[i]) == section) {
                positions.push_back(static_cast<int32_t>(i) + 1);
                break;
            }
        }
    }
    return positions;
}
