// The recent-stations and favourites files (beside the program, or in the user's data folder
// when the program's folder cannot be written). Both hold one section per station, named
// "name-frequency" with the catalogue's stored label, and one entry
// "Time". A station from outside the catalogue (outside_station.h) is named "name-label"
// the same way and has one more entry, "URL=<address>", and "Uuid=" for a directory
// station. Neither file is cached: every operation reads or writes it at that moment.
#pragma once

#include "app/catalogue.h"
#include "app/outside_station.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t recentCapacity = 30;

// The folder of the two files (GBK, "\" separators): the program's folder when this
// process can write there, else the user's data folder ($XDG_DATA_HOME/quorlin-radio,
// made when missing); the program's folder when there is neither.
std::string historyFolder();
// Paths (GBK, "\" separators) of the two files in historyFolder().
std::string recentFile();
std::string favouritesFile();

// station.name + "-" + station.frequency.
std::string historySection(const StationRecord& station);

// Whether a station was chosen: a catalogue station, or one from outside it.
bool hasCurrentStation();

// Records the current station as just played: refreshes its time in place when it is
// listed, else trims the oldest sections so that at most 30 remain with the new one,
// and appends it, all in one locked rewrite of the file. Does nothing before a station
// was chosen.
void recordRecent();

// Adds the current station to the favourites (or refreshes its time). Does nothing,
// and creates no file, before a station was chosen.
void addFavourite();

// Deletes the station's section from the favourites.
void removeFavourite(const StationRecord& station);
// Deletes a section (a station outside the catalogue) from the favourites.
void removeFavouriteSection(const std::string& section);

// The catalogue positions (1-based) of the file's sections, in file order: for each
// section the first station whose historySection equals it exactly. Sections that name
// no station are skipped.
std::vector<int32_t> readHistory(std::string_view file);

// One station of a history file: a catalogue position, or a station outside the
// catalogue with the file's section that holds it.
struct HistoryEntry {
    int32_t position = 0; // 0: outside the catalogue
    OutsideStation outside;
    std::string section;
};

// The file's stations in file order: what readHistory lists, and every section with a
// URL entry (named "name-label", split at the last "-"), whatever its name.
std::vector<HistoryEntry> readHistoryEntries(std::string_view file);

// The station outside the catalogue that `section` of `file` holds; nullopt when the
// section is gone or has no URL.
std::optional<OutsideStation> outsideStationIn(std::string_view file, const std::string& section);
