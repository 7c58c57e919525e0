// Whether a station's address is on a host reserved for documentation (names under
// .example and .invalid; addresses in 192.0.2.0/24, 198.51.100.0/24, 203.0.113.0/24):
// the built-in catalogue's addresses are, so they reach nobody, and such a station
// finds its real stream in the station directory instead. Pure.
#pragma once

#include <string_view>

// True when `url` names a reserved host. The address is read the way the player reads
// it (blanks and a leading "URL:" trimmed); one without a host is not reserved.
bool isReservedStationAddress(std::string_view url);
