// The user's folders; see user_folders.h. A relative XDG value is ignored, as the
// base-directory rules ask, so a stray variable never points the program at the
// current folder.
#include "platform/system/user_folders.h"

#include "platform/system/file_paths.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace plat {

namespace {

constexpr const char* programFolderName = "quorlin-radio";

std::string absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return value;
}

std::string baseFolder(UserFolder kind)
{
    const char* variable = "XDG_CONFIG_HOME";
    const char* underHome = "/.config";
    if (kind == UserFolder::Cache) {
        variable = "XDG_CACHE_HOME";
        underHome = "/.cache";
    } else if (kind == UserFolder::Data) {
        variable = "XDG_DATA_HOME";
        underHome = "/.local/share";
    }
    std::string base = absoluteVariable(variable);
    if (base.empty()) {
        std::string home = absoluteVariable("HOME");
        if (home.empty())
            return {};
        base = home + underHome;
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

// mkdir -p with the user's rights only for what it makes; true when the folder exists.
bool makeFolders(const std::string& path)
{
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string userFolder(UserFolder kind)
{
    const std::string base = baseFolder(kind);
    return base.empty() ? std::string() : gbkPath(base + "/" + programFolderName);
}

std::string madeUserFolder(UserFolder kind)
{
    const std::string base = baseFolder(kind);
    if (base.empty())
        return {};
    const std::string folder = base + "/" + programFolderName;
    return makeFolders(folder) ? gbkPath(folder) : std::string();
}

} // namespace plat
