// The in-memory model of a profile file: line splitting, header recognition, name
// matching and the edits of the profile functions. Called by profile.cpp; works on GBK
// bytes, reads anything (binary junk, NULs, any line end) in time linear in its size.
#include "platform/profile/profile_text.h"

#include "platform/text/code_page.h"

#include <unordered_set>

namespace plat {

namespace {

constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view lineEnd = "\r\n";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// 2 when a two-byte GBK character starts at `at`, else 1. Scans that look for ASCII
// punctuation step by this, since "]" (0x5D) and letters can be second bytes.
size_t characterLength(std::string_view text, size_t at)
{
    if (isGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x40 && next <= 0xFE)
            return 2;
    }
    return 1;
}

char foldAsciiCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trimBlanks(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool isBlankLine(std::string_view text) { return trimBlanks(text).empty(); }

// The trimmed name of an entry line "name = value"; false for a line without "=".
bool entryName(std::string_view line, std::string_view& name)
{
    // "=" (0x3D) is never the second byte of a GBK character: a plain search is exact.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    name = trimBlanks(line.substr(0, equals));
    return true;
}

// The name with the ASCII letters folded that profileNamesMatch folds: two names match
// exactly when their folded forms are equal.
std::string foldedName(std::string_view name)
{
    std::string folded(name);
    for (size_t at = 0; at < folded.size();) {
        const size_t length = characterLength(name, at);
        if (length == 1)
            folded[at] = foldAsciiCase(folded[at]);
        at += length;
    }
    return folded;
}

// Control bytes never occur inside a GBK character, so a byte scan is exact. A tab is
// a blank to the reader and reads back inside a text.
bool hasControlByte(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            return true;
    }
    return false;
}

} // namespace

bool isWritableProfileEntry(std::string_view section, std::string_view entry, std::string_view value)
{
    if (hasControlByte(section) || hasControlByte(entry) || hasControlByte(value))
        return false;
    const std::string header = "[" + std::string(section) + "]";
    const ProfileText headerText(header);
    if (headerText.sectionNames() != std::vector<std::string> { std::string(section) })
        return false;
    // "=" never is a second byte, so the first one ends the name; the line must not be
    // a header, which only a name starting with "[" (after blanks) can make it.
    if (entry.find('=') != std::string_view::npos || trimBlanks(entry) != entry || entry.starts_with('['))
        return false;
    return true;
}

bool profileNamesMatch(std::string_view a, std::string_view b)
{
    // Folding changes no length and no lead byte, so while the bytes agree both names
    // split into characters at the same places.
    if (a.size() != b.size())
        return false;
    size_t at = 0;
    while (at < a.size()) {
        if (characterLength(a, at) == 2) {
            if (a[at] != b[at] || a[at + 1] != b[at + 1])
                return false;
            at += 2;
        } else {
            if (foldAsciiCase(a[at]) != foldAsciiCase(b[at]))
                return false;
            ++at;
        }
    }
    return true;
}

ProfileText::Line ProfileText::makeLine(std::string_view text)
{
    Line line;
    line.text = text;
    size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    if (at == text.size() || text[at] != '[')
        return line;
    // The name runs to the last "]" of the line; a "[" without one is no header.
    const size_t nameBegin = at + 1;
    size_t closing = std::string_view::npos;
    for (at = nameBegin; at < text.size(); at += characterLength(text, at)) {
        if (text[at] == ']')
            closing = at;
    }
    if (closing == std::string_view::npos)
        return line;
    line.isHeader = true;
    line.name = text.substr(nameBegin, closing - nameBegin);
    return line;
}

ProfileText::ProfileText(std::string_view text)
{
    if (text.starts_with(utf8ByteOrderMark)) {
        m_byteOrderMark = text.substr(0, utf8ByteOrderMark.size());
        text.remove_prefix(utf8ByteOrderMark.size());
    }
    size_t begin = 0;
    const size_t size = text.size();
    while (begin < size) {
        size_t end = begin;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        m_lines.push_back(makeLine(text.substr(begin, end - begin)));
        if (end < size && text[end] == '\r' && end + 1 < size && text[end + 1] == '\n')
            begin = end + 2;
        else
            begin = end + 1;
    }
}

std::vector<std::string> ProfileText::sectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : m_lines) {
        if (line.isHeader)
            names.emplace_back(line.name);
    }
    return names;
}

std::optional<std::string> ProfileText::entryValue(std::string_view section, std::string_view entry) const
{
    size_t header = 0;
    while (header < m_lines.size()
        && !(m_lines[header].isHeader && profileNamesMatch(m_lines[header].name, section)))
        ++header;
    if (header == m_lines.size())
        return std::nullopt;
    const size_t end = nextHeader(header);
    for (size_t at = header + 1; at < end; ++at) {
        std::string_view name;
        if (!entryName(m_lines[at].text, name) || !profileNamesMatch(name, entry))
            continue;
        return std::string(trimBlanks(m_lines[at].text.substr(m_lines[at].text.find('=') + 1)));
    }
    return std::nullopt;
}

size_t ProfileText::nextHeader(size_t from) const
{
    size_t at = from + 1;
    while (at < m_lines.size() && !m_lines[at].isHeader)
        ++at;
    return at;
}

std::string_view ProfileText::keep(std::string text)
{
    m_newTexts.push_back(std::move(text));
    return m_newTexts.back();
}

bool ProfileText::setEntry(std::string_view section, std::string_view entry, std::string_view value)
{
    if (!isWritableProfileEntry(section, entry, value))
        return false;
    m_changed = true;
    size_t header = 0;
    while (header < m_lines.size()
        && !(m_lines[header].isHeader && profileNamesMatch(m_lines[header].name, section)))
        ++header;
    if (header == m_lines.size()) {
        m_lines.push_back(makeLine(keep("[" + std::string(section) + "]")));
        m_lines.push_back(makeLine(keep(std::string(entry) + "=" + std::string(value))));
        return true;
    }

    const size_t end = nextHeader(header);
    size_t lastFilled = header;
    for (size_t at = header + 1; at < end; ++at) {
        std::string_view name;
        if (entryName(m_lines[at].text, name) && profileNamesMatch(name, entry)) {
            m_lines[at] = makeLine(keep(std::string(name) + "=" + std::string(value)));
            return true;
        }
        if (!isBlankLine(m_lines[at].text))
            lastFilled = at;
    }
    const auto position = m_lines.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1);
    m_lines.insert(position, makeLine(keep(std::string(entry) + "=" + std::string(value))));
    return true;
}

bool ProfileText::removeSections(std::string_view section)
{
    return removeSections(std::vector<std::string> { std::string(section) });
}

bool ProfileText::removeSections(const std::vector<std::string>& sections)
{
    std::unordered_set<std::string> names;
    for (const std::string& section : sections)
        names.insert(foldedName(section));
    std::vector<Line> kept;
    bool removed = false;
    size_t at = 0;
    while (at < m_lines.size()) {
        if (m_lines[at].isHeader && names.contains(foldedName(m_lines[at].name))) {
            removed = true;
            at = nextHeader(at);
            continue;
        }
        kept.push_back(m_lines[at]);
        ++at;
    }
    if (removed) {
        m_lines = std::move(kept);
        m_changed = true;
    }
    return removed;
}

std::string ProfileText::text() const
{
    size_t size = m_byteOrderMark.size();
    for (const Line& line : m_lines)
        size += line.text.size() + lineEnd.size();
    std::string result;
    result.reserve(size);
    result += m_byteOrderMark;
    for (const Line& line : m_lines) {
        result += line.text;
        result += lineEnd;
    }
    return result;
}

} // namespace plat
