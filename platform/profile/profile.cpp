// The profile functions on files: lock, read, edit through ProfileText, write a
// temporary file beside the target and rename it over. Called by the history files.
// Readers never lock: a rename is atomic, so they see the old text or the new one.
//
// A writer killed between making its temporary file and the rename leaves that file
// behind; the next writer of the same file, under the lock, removes it. (An unnamed
// O_TMPFILE would not spare that step: linkat cannot replace the target, so the file
// still needs a name of its own before the rename, and not every file system has it.)
#include "platform/profile/profile.h"

#include "platform/profile/profile_testing.h"
#include "platform/profile/profile_text.h"
#include "platform/system/file_paths.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Another writer can rename a new file in while we wait for the lock on the old one;
// each such turn costs one more try.
constexpr int maximumOpenTries = 200;
constexpr mode_t anyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

std::atomic<void (*)()> beforeRenameHook { nullptr };

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(FileDescriptor&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

struct PathParts {
    std::string folder; // never empty: "." for a bare name
    std::string name;
};

PathParts splitPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return { ".", path };
    return { slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1) };
}

// Opens a profile file for reading without blocking on a FIFO or a device; only
// regular files are profile files.
int openRegularFile(const std::string& path, int extraFlags, struct stat& status)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags, 0666);
    if (fd < 0)
        return -1;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool readAll(int fd, size_t sizeHint, std::string& text)
{
    text.clear();
    text.reserve(sizeHint);
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool lockExclusive(int fd)
{
    for (;;) {
        if (flock(fd, LOCK_EX) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// The write bits are checked as well as access(): root passes access() on a file or
// folder that is marked read-only, and such a file must still lose the write.
bool isWritableFolder(const std::string& folder)
{
    struct stat status;
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
        && (status.st_mode & anyWriteBit) != 0 && access(folder.c_str(), W_OK | X_OK) == 0;
}

bool isWritableFile(const std::string& path, const struct stat& status)
{
    return (status.st_mode & anyWriteBit) != 0 && access(path.c_str(), W_OK) == 0;
}

bool namesSameFile(const std::string& path, const struct stat& locked)
{
    struct stat named;
    return stat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino;
}

void syncFolder(const std::string& folder)
{
    const FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        fsync(fd.get());
}

// The temporary files of one target: "." + name + "." + the six letters or digits
// mkostemp puts in place of "XXXXXX".
std::string temporaryPattern(const PathParts& parts) { return parts.folder + "/." + parts.name + ".XXXXXX"; }

bool isTemporaryName(std::string_view entry, std::string_view prefix)
{
    constexpr size_t randomLength = 6;
    if (entry.size() != prefix.size() + randomLength || !entry.starts_with(prefix))
        return false;
    for (const char c : entry.substr(prefix.size())) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes what killed writers of this target left. Called under the target's lock,
// when no live writer of it has a temporary file, so every one found is dead. Only
// regular files of ours with one link go: never a link (nor what it points at), a
// folder, another user's file, or another target's temporary.
void removeStaleTemporaries(const PathParts& parts)
{
    DIR* folder = opendir(parts.folder.c_str());
    if (!folder)
        return;
    const std::string prefix = "." + parts.name + ".";
    const uid_t us = geteuid();
    while (const dirent* entry = readdir(folder)) {
        if (!isTemporaryName(entry->d_name, prefix))
            continue;
        struct stat status;
        if (fstatat(dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode) && status.st_uid == us && status.st_nlink == 1)
            unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

// Writes text to a new temporary file beside the target, with the target's permission
// bits, synced and locked; its path goes to `temporary`. Leaves nothing behind when it
// fails (the result is then not valid).
FileDescriptor writeTemporaryFile(
    const PathParts& parts, mode_t permissions, std::string_view text, std::string& temporary)
{
    temporary = temporaryPattern(parts);
    FileDescriptor fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid())
        return fd;
    // Nobody else can know the file yet, so the lock is ours at once; it is held until
    // the write is done, so writers that waited on the old file queue on this one.
    if (flock(fd.get(), LOCK_EX) != 0 || fchmod(fd.get(), permissions) != 0 || !writeAll(fd.get(), text)
        || fsync(fd.get()) != 0) {
        unlink(temporary.c_str());
        fd.reset();
    }
    return fd;
}

enum class CreateFile { No, Yes };

// The locked read-modify-write of one profile file. edit changes the text, or returns
// false to give up. Results: 1 done (or nothing to do), 0 given up or the file could not
// be written, which is then unchanged.
int updateProfile(std::string_view gbkFile, CreateFile create, const std::function<bool(ProfileText&)>& edit)
{
    const std::string path = nativePath(gbkFile);
    const PathParts parts = splitPath(path);
    // flock keeps no queue: a writer that has just renamed its file in would take the
    // new one again before a waiting writer wakes, and could starve it for its whole
    // run. So a writer holds the folder's lock while it waits for the file's: the one
    // that just finished must wait for its turn behind it. The file's lock alone
    // excludes; the folder's only orders (and is skipped if the folder cannot be opened).
    FileDescriptor turn(open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (turn.valid() && !lockExclusive(turn.get()))
        turn.reset();
    for (int attempt = 0; attempt < maximumOpenTries; ++attempt) {
        struct stat locked;
        bool created = false;
        int rawFd = openRegularFile(path, 0, locked);
        if (rawFd < 0) {
            if (errno != ENOENT)
                return 0;
            if (create == CreateFile::No)
                return 1;
            // Checked before creating: root could create a file in a read-only folder.
            if (!isWritableFolder(parts.folder))
                return 0;
            rawFd = openRegularFile(path, O_CREAT | O_EXCL, locked);
            if (rawFd < 0) {
                if (errno == EEXIST)
                    continue; // another writer made it first: lock that one
                return 0;
            }
            created = true;
        }
        FileDescriptor fd(rawFd);
        if (!lockExclusive(fd.get()))
            return 0;
        if (fstat(fd.get(), &locked) != 0)
            return 0;
        if (!namesSameFile(path, locked))
            continue; // replaced (or removed) while we waited: start again on the new one
        turn.reset();

        // An empty file we made must not stay behind when the write is lost. Nobody
        // renames over it meanwhile: every other writer waits for our lock.
        const auto fail = [&]() {
            if (created)
                unlink(path.c_str());
            return 0;
        };
        std::string oldText;
        if (!readAll(fd.get(), static_cast<size_t>(locked.st_size), oldText))
            return fail();
        ProfileText text(oldText);
        if (!edit(text))
            return fail();
        if (!text.changed()) {
            (void)fail(); // nothing to write: a file made for the edit goes again
            return 1;
        }
        if (!isWritableFile(path, locked) || !isWritableFolder(parts.folder))
            return fail();
        removeStaleTemporaries(parts);
        const std::string newText = text.text();
        std::string temporary;
        const FileDescriptor replacement
            = writeTemporaryFile(parts, locked.st_mode & 07777, newText, temporary);
        if (!replacement.valid())
            return fail();
        if (void (*hook)() = beforeRenameHook.load())
            hook();
        if (rename(temporary.c_str(), path.c_str()) != 0) {
            unlink(temporary.c_str());
            return fail();
        }
        // Writers waiting on the old file wake now and find the new one still locked,
        // so they queue on it while the folder syncs. The new text is in place whether
        // or not the folder syncs: nothing to undo after the rename.
        fd.reset();
        syncFolder(parts.folder);
        return 1;
    }
    return 0;
}

} // namespace

void setProfileBeforeRenameHook(void (*hook)()) { beforeRenameHook.store(hook); }

int writeProfileString(
    std::string_view file, std::string_view section, std::string_view entry, std::string_view value)
{
    return updateProfile(
        file, CreateFile::Yes, [&](ProfileText& text) { return text.setEntry(section, entry, value); });
}

int deleteProfileSection(std::string_view file, std::string_view section)
{
    return updateProfile(file, CreateFile::No, [&](ProfileText& text) {
        (void)text.removeSections(section); // a missing section changes nothing
        return true;
    });
}

int editProfile(std::string_view file, const std::function<bool(ProfileText&)>& edit)
{
    return updateProfile(file, CreateFile::Yes, edit);
}

namespace {

// The whole text of a profile file, without a lock (see the file's comment).
bool readProfileText(std::string_view file, std::string& text)
{
    struct stat status;
    const FileDescriptor fd(openRegularFile(nativePath(file), 0, status));
    return fd.valid() && readAll(fd.get(), static_cast<size_t>(status.st_size), text);
}

} // namespace

std::vector<std::string> profileSectionNames(std::string_view file)
{
    std::string text;
    if (!readProfileText(file, text))
        return {};
    return ProfileText(text).sectionNames();
}

std::vector<std::pair<std::string, std::string>> profileSectionValues(
    std::string_view file, std::string_view entry)
{
    std::string text;
    if (!readProfileText(file, text))
        return {};
    const ProfileText profile(text);
    std::vector<std::pair<std::string, std::string>> values;
    for (std::string& name : profile.sectionNames()) {
        // Duplicates: the first section of a name holds what the name reads.
        std::string value = profile.entryValue(name, entry).value_or(std::string());
        values.emplace_back(std::move(name), std::move(value));
    }
    return values;
}

std::string readProfileString(
    std::string_view file, std::string_view section, std::string_view entry, std::string_view fallback)
{
    std::string text;
    if (!readProfileText(file, text))
        return std::string(fallback);
    return ProfileText(text).entryValue(section, entry).value_or(std::string(fallback));
}

} // namespace plat
