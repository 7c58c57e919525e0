// The recent-stations and favourites files beside the program. Both hold one section
// per station, named "name-frequency" with the catalogue's stored label, and one entry
// "Time". Neither is cached: every operation reads or writes the file at that moment.
#pragma once

#include "app/catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t kRecentCapacity = 30;

// Paths (GBK, "\" separators) of the two files in the program's folder.
std::string recentFile();
std::string favouritesFile();

// station.name + "-" + station.frequency.
std::string historySection(const StationRecord& station);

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

// The catalogue positions (1-based) of the file's sections, in file order: for each
// section the first station whose historySection equals it exactly. Sections that name
// no station are skipped.
std::vector<int32_t> readHistory(std::string_view file);
