// Profile (INI) files: the three operations the history files stand on, with the
// semantics of the Windows profile functions. Paths are GBK with "\" separators.
//
// Section and entry names match without regard to ASCII letter case (a two-byte GBK
// character is compared as it is). Files are GBK text with CRLF line ends; reading
// accepts anything. Every write is a read-modify-write under an exclusive lock on the
// file, written to a temporary file in the same folder and renamed over the old one,
// so a crash or a second copy of the program never leaves a half-written or mixed file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Sets entry = value in section, creating the file, the section (at the end of the
// file) and the entry (at the end of its section) as needed, or replacing the value in
// place. Returns 1 when written, 0 when the file could not be written (nothing changes).
int writeProfileString(
    std::string_view file, std::string_view section, std::string_view entry, std::string_view value);

// Removes the section with all its entries. Returns 1 when the file is as asked (a
// missing section or file changes nothing), 0 when it could not be written.
int deleteProfileSection(std::string_view file, std::string_view section);

// Every section name in file order; empty when the file is missing or unreadable.
std::vector<std::string> profileSectionNames(std::string_view file);

// The value of `entry` in `section` (the first of each, blanks around the value
// trimmed); `fallback` when the file, the section or the entry is missing.
std::string readProfileString(
    std::string_view file, std::string_view section, std::string_view entry, std::string_view fallback);

} // namespace plat
