#include "app/history.h"

#include "app/globals.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_text.h"
#include "platform/system/file_paths.h"
#include "platform/system/local_time.h"
#include "platform/system/user_folders.h"

#include <cstddef>

namespace {

constexpr const char* timeEntry = "Time";
constexpr const char* urlEntry = "URL";
constexpr const char* uuidEntry = "Uuid";

std::string currentSection()
{
    const AppGlobals& g = globals();
    return g.currentStationName + "-" + g.currentFrequency;
}

// The current station's entries in `section`: its time, and for a station outside the
// catalogue its address and uuid. False when they cannot be written (the edit gives up).
bool writeCurrent(plat::ProfileText& text, const std::string& section, const std::string& now)
{
    const AppGlobals& g = globals();
    if (!text.setEntry(section, timeEntry, now))
        return false;
    if (g.currentStationIndex != 0)
        return true;
    return text.setEntry(section, urlEntry, g.currentStationUrl)
        && (g.currentStationUuid.empty() || text.setEntry(section, uuidEntry, g.currentStationUuid));
}

// The section of the current station in `text`. A station outside the catalogue whose
// "name-label" another address already holds (two stations of one name and label, or
// names that became alike when characters GBK lacks were replaced) gets the first free
// "name-label (n)" instead, so that the two are never merged.
std::string sectionIn(const plat::ProfileText& text)
{
    const AppGlobals& g = globals();
    const std::string base = currentSection();
    if (g.currentStationIndex != 0)
        return base;
    constexpr int mostAlike = 9;
    for (int n = 1; n <= mostAlike; ++n) {
        const std::string section = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        const std::optional<std::string> url = text.entryValue(section, urlEntry);
        if (!url || *url == g.currentStationUrl)
            return section;
    }
    return base;
}

// "name-label" split at its last "-"; false without one.
bool splitSection(const std::string& section, std::string& name, std::string& label)
{
    const size_t dash = section.rfind('-');
    if (dash == std::string::npos)
        return false;
    name = section.substr(0, dash);
    label = section.substr(dash + 1);
    return true;
}

} // namespace

bool hasCurrentStation()
{
    const AppGlobals& g = globals();
    return g.currentStationIndex != 0 || !g.currentStationUrl.empty();
}

std::string historyFolder()
{
    const std::string beside = plat::programDirectory();
    if (plat::isWritableFolder(beside))
        return beside;
    // An installed copy (/usr/bin, a read-only prefix) keeps them in the user's data
    // folder; with none, beside the program, where writes then fail silently.
    const std::string data = plat::madeUserFolder(plat::UserFolder::Data);
    return data.empty() ? beside : data;
}

std::string recentFile() { return historyFolder() + "\\最近播放.K-MDB"; }

std::string favouritesFile() { return historyFolder() + "\\收藏记录.K-MDB"; }

std::string historySection(const StationRecord& station) { return station.name + "-" + station.frequency; }

void recordRecent()
{
    if (!hasCurrentStation())
        return;
    const std::string now = plat::localTimeText();
    // Listing, trimming and appending are one edit under the file's lock, so a second
    // copy of the player recording at the same moment cannot push the list past the cap.
    // A file that cannot be written loses the write silently.
    (void)plat::editProfile(recentFile(), [&](plat::ProfileText& text) {
        const std::string section = sectionIn(text);
        std::vector<std::string> sections = text.sectionNames();
        for (const std::string& existing : sections) {
            if (existing == section)
                return writeCurrent(text, section, now);
        }
        // Make room for the new one: the oldest go first, whatever they name.
        const std::size_t keep = recentCapacity - 1;
        if (sections.size() > keep) {
            sections.resize(sections.size() - keep);
            (void)text.removeSections(sections);
        }
        return writeCurrent(text, section, now);
    });
}

void addFavourite()
{
    if (!hasCurrentStation())
        return;
    const std::string now = plat::localTimeText();
    // A file that cannot be written loses the write silently.
    (void)plat::editProfile(
        favouritesFile(), [&](plat::ProfileText& text) { return writeCurrent(text, sectionIn(text), now); });
}

void removeFavourite(const StationRecord& station)
{
    (void)plat::deleteProfileSection(favouritesFile(), historySection(station));
}

void removeFavouriteSection(const std::string& section)
{
    (void)plat::deleteProfileSection(favouritesFile(), section);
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

std::vector<HistoryEntry> readHistoryEntries(std::string_view file)
{
    const std::vector<StationRecord>& stations = globals().stationTable;
    std::vector<HistoryEntry> entries;
    for (auto& [section, url] : plat::profileSectionValues(file, urlEntry)) {
        HistoryEntry entry;
        if (!url.empty()) {
            if (!splitSection(section, entry.outside.name, entry.outside.label))
                continue;
            entry.outside.url = std::move(url);
            entry.section = section;
            entries.push_back(std::move(entry));
            continue;
        }
        for (std::size_t i = 0; i < stations.size(); ++i) {
            if (historySection(stations[i]) == section) {
                entry.position = static_cast<int32_t>(i) + 1;
                entry.section = section;
                entries.push_back(std::move(entry));
                break;
            }
        }
    }
    return entries;
}

std::optional<OutsideStation> outsideStationIn(std::string_view file, const std::string& section)
{
    OutsideStation station;
    station.url = plat::readProfileString(file, section, urlEntry, "");
    if (station.url.empty() || !splitSection(section, station.name, station.label))
        return std::nullopt;
    station.uuid = plat::readProfileString(file, section, uuidEntry, "");
    return station;
}
