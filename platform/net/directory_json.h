// Readers of the directory's JSON answers (the station list, the server list, the
// answer to a click). Defensive: a field of the wrong type counts as missing, an entry
// that is not an object or has no usable address is skipped, numbers may come as
// numbers or as the digit strings older servers send, and every text passes
// directory_text.h. Pure functions over the answer's bytes; only this unit and
// directory_json.cpp see the JSON parser.
#pragma once

#include "platform/net/directory_station.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The most stations one answer yields, and the most server names kept.
constexpr size_t directoryMaxStations = 100;
constexpr size_t directoryMaxServers = 32;

// An array of station objects (/json/stations/search). Malformed when the bytes are
// not JSON or not an array; else None, with at most `maxStations` stations appended in
// the answer's order (entries past that are not read).
DirectoryFailure parseStations(std::string_view body, std::vector<DirectoryStation>& stations,
    size_t maxStations = directoryMaxStations);

// An array of {"name": host, ...} (/json/servers): the host names, lower-cased, that
// end in `suffix` and are plain DNS names, each once, at most directoryMaxServers.
DirectoryFailure parseServerNames(
    std::string_view body, std::string_view suffix, std::vector<std::string>& names);

// The answer to /json/url/<uuid>: {"ok": true, "stationuuid", "name", "url", ...}.
// None with the station filled when ok is true; NoMatch when the directory said it
// was not ok; Malformed when it is not such an object.
DirectoryFailure parseClickAnswer(std::string_view body, DirectoryStation& station);

// Whether `host` is a lower-case DNS name (letters, digits, '-' and '.', no empty
// label, at most 253 bytes) ending in `suffix`.
bool isDirectoryHost(std::string_view host, std::string_view suffix);

} // namespace plat
