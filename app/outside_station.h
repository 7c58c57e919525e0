// A station from outside the catalogue: one the station directory listed, or an address
// the user typed. It plays like a catalogue station (the status line shows its name,
// the history files keep it) but has no catalogue position: its address travels with
// it. Plain value.
#pragma once

#include "platform/net/directory_station.h"

#include <string>
#include <string_view>

struct OutsideStation {
    std::string name; // GBK, cleaned
    std::string label; // GBK; the second half of its history section's name
    std::string url;
    std::string uuid; // the directory's station uuid; empty for a typed address
};

// The directory station as the player keeps it: its name, a label of its country,
// codec and bitrate ("CN MP3 128k"; "Net" when the directory names none of them).
OutsideStation outsideStationOf(const plat::DirectoryStation& station);

// What a typed text is: an address the player may open (http, https, mms, mmsh, rtsp,
// playlists among them, checked as the player checks them) becomes a station named by
// its host with the label "URL"; `accepted` is false for anything else. `isAddress`
// tells whether the text was meant as an address at all ("scheme://..."), so that a
// refused one (file://, data:, ...) is said to be refused instead of searched for.
OutsideStation typedAddressStation(std::string_view text, bool& isAddress, bool& accepted);
