// The built-in station catalogue: three GBK texts compiled into the program, parsed
// once at start into regionTable and stationTable. A station is named everywhere by
// its 1-based position in stationTable. Nothing here changes a table after loading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct RegionRecord {
    std::string id; // "1" to "35", as written in the region text
    std::string name;
};

struct StationRecord {
    std::string regionId; // compared as text with RegionRecord::id
    std::string name;
    std::string frequency; // free text, shown through displayFrequency
    std::string url; // handed to the player exactly as stored
};

// The compiled-in texts, byte for byte.
std::string_view regionText();
std::string_view stationTextA();
std::string_view stationTextB();

// Empties regionTable, then appends one record per line of regionText.
void loadRegions();
// Empties stationTable, then appends one record per line of stationTextA, then of
// stationTextB.
void loadStations();

// The label as station lists show it: every "net", in any letter case, becomes
// "网络广播"; everything else stays as stored.
std::string displayFrequency(std::string_view label);
