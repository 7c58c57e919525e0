// Built-in stations that really play: a catalogue station whose address is on a
// reserved host (reserved_address.h) plays the address the station directory lists for
// its name instead. The catalogue station stays the current one (its name in the status
// line, its section in the history files); only the address handed to the player
// changes. A found address is cached (station_cache.h), so the next start needs no
// lookup; a cached address that fails to connect is looked up once more.
//
//   station chosen, reserved host, cached   -> the cached address plays
//   ... not cached                          -> "正在查找电台地址"; the player stops; search
//   search answered, a match                -> cached, played, the click reported
//   search answered, no match               -> "目录中未找到该电台"
//   search failed (network, server)         -> "无法连接电台目录"
//   cached address ends before it played    -> forgotten, searched once more
//   the switch stops the station            -> a running search is abandoned
//
// The player's reports of the stream it played before are not shown while a search
// runs. Off (settings.h) or without a directory, nothing here takes part. UI thread.
#pragma once

#include <cstdint>
#include <string>

// What one lookup has reached; kept in the globals.
struct StationLookup {
    int32_t station = 0; // the catalogue station it is for; 0: none
    uint32_t request = 0; // the search whose answer is awaited; 0: none
    bool resolved = false; // the player holds the found (or cached) address
    bool fromCache = false; // that address came from the cache
    bool played = false; // the found address played
    bool searchedAgain = false; // the cached address failed and was searched for once more
};

// For setStation: takes over starting catalogue station `index` (whose address is
// `url`) when it is to be looked up. True when it took over; false: hand `url` to the
// player as always.
bool playThroughDirectory(int32_t index, const std::string& url);

// The main window's handler of the directory's result message.
void onDirectoryResult(uint32_t requestId);

// For the status handler: true while a search runs (the player's reports are then of
// the stream before); false otherwise. Called with each reported state, it also
// notes that a found address played, and starts the one search again when a cached
// address ends before it played (true then: the report is not shown).
bool lookupHoldsStatus(int32_t playState);

// The switch stopped the station, or another search takes the directory: a running
// search is abandoned.
void abandonLookup();
// Whether a search of this lookup's runs.
bool lookupRunning();
// The switch plays the station again: a station whose address was never found is
// looked up again. True when it took over; false: the player plays what it holds.
bool resumeLookup();
