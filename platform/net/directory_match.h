// Which of the directory's stations a catalogue station is: the rule the lookup of a
// built-in station uses on a search's results. Pure functions over GBK texts.
#pragma once

#include "platform/net/directory_station.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A name as compared: ASCII letters in lower case, full-width ASCII (GBK A3A1 to A3FE)
// as its ASCII letter, tabs and full-width spaces as spaces, runs of spaces as one,
// no spaces at the ends.
std::string normalisedStationName(std::string_view gbk);

// The best match for `wanted` among `stations`: its 1-based position, 0 when none fits.
// Only names that equal `wanted` or contain it (after normalisedStationName, on whole
// characters) fit. Among those, in order of precedence:
//   1. an equal name before a longer one containing it;
//   2. a station the directory's last check reached (lastCheckOk) before one it did not;
//   3. more votes first;
//   4. more clicks first;
//   5. the earlier position in `stations`.
int32_t bestDirectoryMatch(std::string_view wanted, const std::vector<DirectoryStation>& stations);

} // namespace plat
