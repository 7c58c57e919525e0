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
// "网络广播"; everything else stays as stored. The text is GBK: a byte 0x81-0xFE and
// a following 0x40-0xFE are one character, never part of a match.
std::string displayFrequency(std::string_view label);

// Cuts text at every occurrence of separator, left to right and without overlap; the
// pieces keep their blanks. An empty text gives no pieces, a text without the
// separator (or an empty separator) gives itself. The pieces point into text.
std::vector<std::string_view> splitText(std::string_view text, std::string_view separator);

// Append one record per CR LF line of text, fields cut at " = ". A line with too few
// pieces gets empty texts for the fields it lacks; pieces past the last field are
// ignored. loadRegions and loadStations are these over the compiled-in texts.
void appendRegions(std::string_view text, std::vector<RegionRecord>& table);
void appendStations(std::string_view text, std::vector<StationRecord>& table);
