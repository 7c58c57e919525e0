// The program's paths: the GBK "\" paths the program's code builds (such as
// "\dir\最近播放.K-MDB") <-> UTF-8 "/" paths of the file system, and the folder that
// holds the program (or the one a test points it at).
// Called by the profile functions and by everything that builds a path beside the program.
#include "platform/system/file_paths.h"

#include "platform/text/code_page.h"

#include <limits.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

std::mutex directoryLock;
std::string directoryOverride; // UTF-8; empty: the program's own folder

std::string executableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) {
        // No /proc: the working folder is the best guess left.
        if (getcwd(buffer, sizeof buffer) == nullptr)
            return ".";
        return buffer;
    }
    std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    path.resize(slash);
    return path;
}

} // namespace

std::string nativePath(std::string_view gbk)
{
    // Convert first: 0x5C, the "\" byte, is also the second byte of some two-byte GBK
    // characters, which must not turn into "/".
    std::string path = gbkToUtf8(gbk);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return path;
}

std::string gbkPath(std::string_view native)
{
    // "/" never occurs inside a UTF-8 sequence, so replacing before converting is safe.
    std::string path(native);
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return utf8ToGbk(path);
}

std::string programDirectory()
{
    std::string folder;
    {
        std::lock_guard<std::mutex> guard(directoryLock);
        folder = directoryOverride;
    }
    if (folder.empty())
        folder = executableFolder();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // Lossy: a folder name with characters GBK has no code for comes back with '?' in
    // their place, and files beside the program are then looked for in a folder that
    // does not exist (reads find nothing, writes fail).
    std::string result = gbkPath(folder);
    // The root folder: no trailing separator means nothing at all, so that
    // programDirectory() + "\name" is still "\name".
    if (result == "\\")
        result.clear();
    return result;
}

bool isWritableFolder(std::string_view gbkFolder)
{
    const std::string native = nativePath(gbkFolder);
    const std::string folder = native.empty() ? std::string("/") : native;
    struct stat info { };
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

void setProgramDirectory(std::string_view nativeFolder)
{
    std::lock_guard<std::mutex> guard(directoryLock);
    directoryOverride = nativeFolder;
}

} // namespace plat
