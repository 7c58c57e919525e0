// The text of one profile (INI) file held in memory: its lines, which of them are
// section headers, and the edits the profile functions make. No file access here;
// profile.cpp reads and writes the files and hands this model to editProfile's callers;
// tests drive it directly.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// True when two section or entry names are the same, ASCII letters compared without
// regard to case. A two-byte GBK character is compared byte for byte: its second byte
// may be a letter, and folding it would make two different characters one.
bool profileNamesMatch(std::string_view a, std::string_view b);

// True when "[section]" and "entry=value" read back as exactly these names: no line
// break, NUL or other control byte (a tab is fine) in any of them, a section name whose
// closing bracket cannot be taken for the second byte of a character, and an entry
// name without "=" or outer blanks that does not read as a header.
bool isWritableProfileEntry(std::string_view section, std::string_view entry, std::string_view value);

class ProfileText {
public:
    // Splits text into lines at CRLF, LF or CR. A UTF-8 byte order mark at the start is
    // set aside and written back by text(). The text must outlive this object.
    explicit ProfileText(std::string_view text);
    // Lines view the texts this object keeps: a copy would view the original's.
    ProfileText(const ProfileText&) = delete;
    ProfileText& operator=(const ProfileText&) = delete;

    // Every header's name in file order, duplicates included, names exactly as written.
    std::vector<std::string> sectionNames() const;

    // The value of the first entry named `entry` in the first section named `section`,
    // blanks around it trimmed; nullopt when there is none.
    std::optional<std::string> entryValue(std::string_view section, std::string_view entry) const;

    // Sets entry = value in the first section named `section`: the first matching entry
    // line becomes "name=value" in place (its name keeps its spelling), otherwise
    // "entry=value" goes after the section's last non-blank line. A missing section is
    // added at the end of the text. Returns false, changing nothing, when the names or
    // the value could not be read back (isWritableProfileEntry).
    bool setEntry(std::string_view section, std::string_view entry, std::string_view value);

    // Removes every section named `section` (or any of `sections`), header and lines up
    // to the next header, in one pass. Returns false, changing nothing, when there is none.
    bool removeSections(std::string_view section);
    bool removeSections(const std::vector<std::string>& sections);

    // True once an edit has changed the text.
    bool changed() const { return m_changed; }

    // The whole text: the byte order mark if there was one, then every line ending in CRLF.
    std::string text() const;

private:
    struct Line {
        std::string_view text;
        bool isHeader = false;
        std::string_view name; // the section name of a header, inside text
    };

    static Line makeLine(std::string_view text);
    // Index of the header that follows line `from`, or the number of lines.
    size_t nextHeader(size_t from) const;
    std::string_view keep(std::string text);

    std::string_view m_byteOrderMark;
    std::vector<Line> m_lines;
    std::deque<std::string> m_newTexts; // texts of lines added or replaced by edits
    bool m_changed = false;
};

} // namespace plat
