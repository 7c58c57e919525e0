// Profile (INI) files: the three operations the history files stand on, with the
// semantics of the Windows profile functions, and editProfile for an edit of several
// steps made as one. Paths are GBK with "\" separators.
//
// Section and entry names match without regard to ASCII letter case (a two-byte GBK
// character is compared as it is). Files are GBK text with CRLF line ends; reading
// accepts anything. Every write is a read-modify-write under an exclusive lock on the
// file, written to a temporary file in the same folder and renamed over the old one,
// so a crash or a second copy of the program never leaves a half-written or mixed file.
// The lock is a file lock: it holds between processes as well as between threads.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class ProfileText;

// Sets entry = value in section, creating the file, the section (at the end of the
// file) and the entry (at the end of its section) as needed, or replacing the value in
// place. Returns 1 when written, 0 when the file could not be written or the names or
// value could not be read back as written (a line break, a control byte: see
// isWritableProfileEntry); nothing changes then.
int writeProfileString(
    std::string_view file, std::string_view section, std::string_view entry, std::string_view value);

// Removes the section with all its entries. Returns 1 when the file is as asked (a
// missing section or file changes nothing), 0 when it could not be written.
int deleteProfileSection(std::string_view file, std::string_view section);

// Runs edit on the file's text (empty for a missing file) and writes the result, in
// one read-modify-write under the file's lock: no other writer comes in between. edit
// returns false to give up. Returns 1 when the edited text is written, or the edit
// changed nothing (nothing is written and a missing file stays missing); 0 when edit
// gave up or the file could not be written, leaving it unchanged. Runs edit at most
// once; edit must not call the profile functions on the same file.
int editProfile(std::string_view file, const std::function<bool(ProfileText&)>& edit);

// Every section name in file order; empty when the file is missing or unreadable.
std::vector<std::string> profileSectionNames(std::string_view file);

// Every section name in file order with the value of `entry` in it (blanks around
// it trimmed; empty when the section has none), from one read of the file.
std::vector<std::pair<std::string, std::string>> profileSectionValues(
    std::string_view file, std::string_view entry);

// The value of `entry` in `section` (the first of each, blanks around the value
// trimmed); `fallback` when the file, the section or the entry is missing.
std::string readProfileString(
    std::string_view file, std::string_view section, std::string_view entry, std::string_view fallback);

} // namespace plat
