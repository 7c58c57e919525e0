// Scratch files beside the program: a fresh file made with O_CREAT|O_EXCL|O_NOFOLLOW for
// every write, so nothing already under the name is ever opened or followed. Called by the
// skin engine's cursor code (the "\Temp.Cur" file) through the shell's cursor loader.
#include "platform/system/program_files.h"

#include "platform/system/file_paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {

// Each round unlinks what stands under the name and tries again; someone who keeps
// planting a new one between our two calls makes the write fail instead of loop.
constexpr int createAttempts = 4;
// A signal may interrupt a call; retry, but not for ever.
constexpr int interruptRetries = 100;

int createFresh(const std::string& path)
{
    int interrupted = 0;
    for (int attempt = 0; attempt < createAttempts;) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        if (errno == EINTR && ++interrupted < interruptRetries)
            continue;
        if (errno != EEXIST)
            return -1;
        // A directory fails here (EISDIR) and stays as it was.
        if (unlink(path.c_str()) != 0 && errno != ENOENT)
            return -1;
        ++attempt;
    }
    return -1;
}

bool writeAll(int fd, std::span<const uint8_t> bytes)
{
    size_t offset = 0;
    int interrupted = 0;
    while (offset < bytes.size()) {
        // write() moves at most about 2 GiB at a time.
        const size_t chunk = std::min<size_t>(bytes.size() - offset, 1u << 30);
        const ssize_t written = ::write(fd, bytes.data() + offset, chunk);
        if (written > 0)
            offset += static_cast<size_t>(written);
        else if (written < 0 && errno == EINTR && ++interrupted < interruptRetries)
            continue;
        else
            return false;
    }
    return true;
}

} // namespace

std::string programFilePath(std::string_view gbkName)
{
    std::string path = programDirectory();
    if (gbkName.empty() || gbkName.front() != '\\')
        path += '\\';
    path += gbkName;
    return path;
}

int writeProgramFile(std::string_view gbkName, std::span<const uint8_t> bytes)
{
    const std::string path = nativePath(programFilePath(gbkName));
    const int fd = createFresh(path);
    if (fd < 0)
        return 0;
    const bool written = writeAll(fd, bytes);
    // close() is where a full disk may show on some file systems. EINTR still closes the
    // descriptor on Linux, after the data went out.
    const bool closed = close(fd) == 0 || errno == EINTR;
    if (!written || !closed) {
        // Only the name goes: if someone swapped it in the meantime, unlink removes their
        // link, never what it points at.
        unlink(path.c_str());
        return 0;
    }
    return 1;
}

int deleteProgramFile(std::string_view gbkName)
{
    const std::string path = nativePath(programFilePath(gbkName));
    return unlink(path.c_str()) == 0 ? 1 : 0;
}

} // namespace plat
