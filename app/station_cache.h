// The addresses the station directory found for built-in stations, kept in the user's
// cache folder ($XDG_CACHE_HOME/quorlin-radio/stations.ini) so that a station found once
// starts the next time without a lookup. One section per station, named as in the
// history files ("name-frequency"), with "URL=" and, when known, "Uuid=". Losing the
// file costs one lookup per station, nothing more.
#pragma once

#include <optional>
#include <string>

struct CachedStream {
    std::string url;
    std::string uuid; // the directory's station uuid; empty when unknown
};

// The cache file's GBK path; empty when the user has no cache folder.
std::string stationCacheFile();

// The address kept for the section; nullopt when none is.
std::optional<CachedStream> cachedStream(const std::string& section);
// Keeps (or replaces) the section's address. False when the file cannot be written.
bool keepStream(const std::string& section, const CachedStream& stream);
// Forgets the section's address (a cached address that no longer connects).
void forgetStream(const std::string& section);
