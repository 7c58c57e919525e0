// Scratch files in the program's folder, such as the cursor file "\Temp.Cur" the skin
// engine writes, loads and deletes again. Writing never goes through anything someone
// planted under the name (a symbolic link, a hard link, a FIFO, a device): it always
// makes a fresh file of our own, and reading takes only a regular file of ours.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The GBK path of `gbkName` ("\Temp.Cur") in programDirectory(); a name without a
// leading "\" gets one.
std::string programFilePath(std::string_view gbkName);

// Which file a name stood for when we wrote it: a later read can insist on that file.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Writes `bytes` as the whole content of a new file `gbkName` in the program's folder,
// readable and writable by the user only. Whatever stood under the name is unlinked first
// (a link is removed itself, never its target). Returns 1 when written; 0 when the folder
// cannot be written, a directory stands under the name (left as it is), or the write
// fails (the partial file is removed). When written, `identity` (if given) names the file.
int writeProgramFile(
    std::string_view gbkName, std::span<const uint8_t> bytes, FileIdentity* identity = nullptr);

// Reads the whole file at the UTF-8 path `nativePath` into `out` when it is a regular file
// owned by this user, of at most `maxBytes`, and (when `expected` is given) the very file
// that identity names. Never follows a link at the last step and never waits on a FIFO or a
// device. 1 when read; 0 otherwise, `out` untouched.
int readOwnRegularFile(const std::string& nativePath, size_t maxBytes, std::vector<uint8_t>& out,
    const FileIdentity* expected = nullptr);

// Removes the name `gbkName` from the program's folder (a link itself, never its target).
// Returns 1 when removed, 0 when there was nothing to remove or it cannot be removed
// (a directory, a folder that cannot be written).
int deleteProgramFile(std::string_view gbkName);

} // namespace plat
