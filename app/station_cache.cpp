// The cache of found addresses; see station_cache.h.
#include "app/station_cache.h"

#include "platform/profile/profile.h"
#include "platform/profile/profile_text.h"
#include "platform/system/user_folders.h"

namespace {

constexpr const char* cacheName = "\\stations.ini";

// The file to write into: its folder is made when missing.
std::string writableCacheFile()
{
    const std::string folder = plat::madeUserFolder(plat::UserFolder::Cache);
    return folder.empty() ? std::string() : folder + cacheName;
}

} // namespace

std::string stationCacheFile()
{
    const std::string folder = plat::userFolder(plat::UserFolder::Cache);
    return folder.empty() ? std::string() : folder + cacheName;
}

std::optional<CachedStream> cachedStream(const std::string& section)
{
    const std::string file = stationCacheFile();
    if (file.empty())
        return std::nullopt;
    CachedStream stream;
    stream.url = plat::readProfileString(file, section, "URL", "");
    if (stream.url.empty())
        return std::nullopt;
    stream.uuid = plat::readProfileString(file, section, "Uuid", "");
    return stream;
}

bool keepStream(const std::string& section, const CachedStream& stream)
{
    const std::string file = writableCacheFile();
    if (file.empty() || stream.url.empty())
        return false;
    // One edit: the old section goes whole, so no uuid of an earlier address stays
    // beside the new one, and a reader sees the old entry or the new one.
    return plat::editProfile(file, [&](plat::ProfileText& text) {
        (void)text.removeSections(section);
        return text.setEntry(section, "URL", stream.url)
            && (stream.uuid.empty() || text.setEntry(section, "Uuid", stream.uuid));
    }) == 1;
}

void forgetStream(const std::string& section)
{
    const std::string file = stationCacheFile();
    if (!file.empty())
        (void)plat::deleteProfileSection(file, section);
}
