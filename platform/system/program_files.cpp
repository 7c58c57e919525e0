// Scratch files beside the program: a fresh file made with O_CREAT|O_EXCL|O_NOFOLLOW for
// every write, so nothing already under the name is ever opened or followed; reads take
// only a regular file of ours, opened without following a link or waiting on a FIFO.
// Called by the skin engine's cursor code (the "\Temp.Cur" file) and the cursor loader.
#include "platform/system/program_files.h"

#include "platform/system/file_paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

class FdCloser {
public:
    explicit FdCloser(int fd)
        : m_fd(fd)
    {
    }
    ~FdCloser()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int m_fd;
};

FileIdentity identityOf(const struct stat& info)
{
    return FileIdentity { static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino) };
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

int writeProgramFile(std::string_view gbkName, std::span<const uint8_t> bytes, FileIdentity* identity)
{
    const std::string path = nativePath(programFilePath(gbkName));
    const int fd = createFresh(path);
    if (fd < 0)
        return 0;
    struct stat info { };
    bool written = writeAll(fd, bytes);
    if (written && identity)
        written = fstat(fd, &info) == 0;
    // close() is where a full disk may show on some file systems. EINTR still closes the
    // descriptor on Linux, after the data went out.
    const bool closed = close(fd) == 0 || errno == EINTR;
    if (!written || !closed) {
        // Only the name goes: if someone swapped it in the meantime, unlink removes their
        // link, never what it points at.
        unlink(path.c_str());
        return 0;
    }
    if (identity)
        *identity = identityOf(info);
    return 1;
}

int readOwnRegularFile(
    const std::string& nativePath, size_t maxBytes, std::vector<uint8_t>& out, const FileIdentity* expected)
{
    // O_NONBLOCK: a FIFO or a device planted under the name must not hold the caller.
    int fd = -1;
    for (int interrupted = 0; fd < 0 && interrupted < interruptRetries; ++interrupted) {
        fd = open(nativePath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno != EINTR)
            return 0;
    }
    if (fd < 0)
        return 0;
    FdCloser closer(fd);
    struct stat info { };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid())
        return 0;
    if (expected && !(identityOf(info) == *expected))
        return 0;
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes)
        return 0;
    // One byte past the limit tells a file that grew from one that fits.
    std::vector<uint8_t> bytes(maxBytes + 1);
    size_t total = 0;
    int interrupted = 0;
    while (total < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + total, bytes.size() - total);
        if (count > 0)
            total += static_cast<size_t>(count);
        else if (count == 0)
            break;
        else if (errno == EINTR && ++interrupted < interruptRetries)
            continue;
        else
            return 0;
    }
    if (total > maxBytes)
        return 0;
    bytes.resize(total);
    out = std::move(bytes);
    return 1;
}

int deleteProgramFile(std::string_view gbkName)
{
    const std::string path = nativePath(programFilePath(gbkName));
    return unlink(path.c_str()) == 0 ? 1 : 0;
}

} // namespace plat
