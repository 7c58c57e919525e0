// Playlist kinds and entries; see playlist_entries.h. Every loop is bounded by the
// body (itself bounded by the reader) and stops at the entry count asked for.
#include "platform/media/playlist_entries.h"

#include "platform/media/media_url.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace plat {

namespace {

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Only `text` is lowered, so `head` has to be given in lower case or it never matches.
bool startsWithNoCase(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && lowered(text.substr(0, head.size())) == head;
}

// A body shorter than three bytes is compared as it is and comes back unchanged.
std::string_view withoutBom(std::string_view body)
{
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        body.remove_prefix(3);
    return body;
}

// Calls `take` with each line (without its end and blanks) until it returns false.
template <typename Take> void eachLine(std::string_view body, Take take)
{
    // A last line without a newline is still handed over, while a newline at the very end adds no
    // empty line after it: "a\nb" and "a\nb\n" both give two lines.
    while (!body.empty()) {
        size_t end = body.find('\n');
        std::string_view line = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (!take(trimmed(line)))
            return;
    }
}

// Collects usable entries up to the count asked for.
class Entries {
public:
    // The base is checked once, here. When it does not pass, add() skips whatever it is given and
    // take() returns an empty list.
    Entries(std::string_view base, size_t most)
        : m_most(most)
    {
        m_baseOk = checkUrl(base, m_base) == EngineCondition::Opening;
    }
    bool full() const { return m_list.size() >= m_most; }
    // False once full.
    bool add(std::string_view entry)
    {
        // With a count of 0 the list is full from the start, so nothing is ever resolved or
        // stored.
        if (full())
            return false;
        // A skipped entry answers true: it uses up no place in the count, and the reader goes on
        // to the next one.
        if (!m_baseOk || entry.empty() || entry.size() > maxPlaylistEntryBytes)
            return true;
        // The check runs on the resolved address, not on the entry, because a relative entry such
        // as "live.mp3" has no scheme or host of its own to check.
        std::string address = resolveLocation(m_base, entry);
        UrlParts parts;
        if (checkUrl(address, parts) == EngineCondition::Opening)
            m_list.push_back(std::move(address));
        return !full();
    }
    // Moves the list out, so it is the last call made on a collector.
    std::vector<std::string> take() { return std::move(m_list); }

private:
    UrlParts m_base;
    bool m_baseOk = false;
    size_t m_most;
    std::vector<std::string> m_list;
};

bool startsWithAddress(std::string_view line)
{
    size_t letters = 0;
    while (letters < line.size() && std::isalpha(static_cast<unsigned char>(line[letters])))
        ++letters;
    return letters > 0 && line.substr(letters, 3) == "://";
}

// Skipping lines that start with '#' drops the "#EXTM3U" header and the "#EXTINF" titles along
// with plain comments. The result of add() is passed on to eachLine, so reading stops at the entry
// that fills the list.
void readM3u(std::string_view body, Entries& entries)
{
    eachLine(body, [&](std::string_view line) {
        if (line.empty() || line.front() == '#')
            return true;
        return entries.add(line);
    });
}

void readPls(std::string_view body, Entries& entries)
{
    // FileN= lines, in the order of their numbers; a list cut at the count asked for
    // keeps the lines that came first.
    struct Numbered {
        uint32_t number;
        std::string_view address;
    };
    std::vector<Numbered> files; // views into the body: as long as the body's bound allows
    eachLine(body, [&](std::string_view line) {
        size_t equals = line.find('=');
        // Once the line is known to start with "file", its first '=' is at index 4 or later, so
        // `equals - 4` below cannot wrap around.
        if (equals == std::string_view::npos || !startsWithNoCase(line, "file"))
            return true;
        std::string_view digits = trimmed(line.substr(4, equals - 4));
        uint32_t number = 0;
        // Nine digits reach at most 999999999, which fits in 32 bits; a tenth could overflow
        // `number`.
        if (digits.empty() || digits.size() > 9)
            return true;
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return true;
            number = number * 10 + static_cast<uint32_t>(c - '0');
        }
        // Nothing is added to `entries` yet: a lower number may still come further down, so the
        // count can only be applied after sorting.
        files.push_back({ number, trimmed(line.substr(equals + 1)) });
        return true;
    });
    // The sort has to be stable so that lines with the same number stay in the order of the body.
    std::stable_sort(
        files.begin(), files.end(), [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
    for (const Numbered& file : files)
        if (!entries.add(file.address))
            return;
}

// One pass from left to right, and what has been written is not read again: "&amp;lt;" becomes
// "&lt;", not "<". Entity names match in lower case only; an unknown entity or a lone '&' is
// copied as it stands.
std::string decodeEntities(std::string_view text)
{
    struct Entity {
        std::string_view name;
        char c;
    };
    static const Entity entities[]
        = { { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' }, { "&apos;", '\'' } };
    std::string out;
    for (size_t at = 0; at < text.size();) {
        bool replaced = false;
        if (text[at] == '&')
            for (const Entity& e : entities)
                if (text.substr(at, e.name.size()) == e.name) {
                    out.push_back(e.c);
                    at += e.name.size();
                    replaced = true;
                    break;
                }
        if (!replaced)
            out.push_back(text[at++]);
    }
    return out;
}

// The href of each <ref> and <entryref> element, comments skipped; names and
// attributes in any case.
void readAsx(std::string_view body, Entries& entries)
{
    // Tags are searched in this lowered copy, but addresses are cut from `body` at the same
    // offsets, so the two must keep the same length.
    std::string lower = lowered(body);
    size_t at = 0;
    // The count is checked here, once per round, so the result of add() below is not needed.
    while (!entries.full()) {
        at = lower.find('<', at);
        if (at == std::string::npos)
            return;
        // The search for the end starts behind the four opening characters, so their own dashes
        // cannot close the comment. A comment that never closes ends the reading.
        if (lower.compare(at, 4, "<!--") == 0) {
            at = lower.find("-->", at + 4);
            if (at == std::string::npos)
                return;
            continue;
        }
        size_t end = lower.find('>', at);
        if (end == std::string::npos)
            return;
        std::string_view tag = std::string_view(lower).substr(at, end - at);
        // Starting at 1 passes the '<'. In "</ref>" the slash is found at once and the name is
        // empty, so closing tags match neither element.
        size_t nameEnd = tag.find_first_of(" \t\r\n/", 1);
        std::string_view name = tag.substr(1, nameEnd == std::string_view::npos ? tag.npos : nameEnd - 1);
        if (name == "ref" || name == "entryref") {
            // Each search starts where the one before it ended, and a miss is carried along as
            // npos, so only the last result needs testing.
            size_t href = tag.find("href");
            size_t equals = href == std::string_view::npos ? href : tag.find('=', href);
            size_t open = equals == std::string_view::npos ? equals : tag.find_first_of("\"'", equals);
            if (open != std::string_view::npos) {
                // The value ends at the same kind of quote that opened it, so an address in double
                // quotes may contain an apostrophe.
                size_t close = tag.find(tag[open], open + 1);
                // The address is taken from `body` because paths can depend on case. For a tag at
                // 0 reading <ref href="A"/>, `open` is 10 and `close` is 12, which cuts the one
                // character at 11.
                if (close != std::string_view::npos)
                    entries.add(decodeEntities(trimmed(body.substr(at + open + 1, close - open - 1))));
            }
        }
        at = end + 1;
    }
}

} // namespace

PlaylistKind playlistHint(std::string_view contentType, std::string_view url)
{
    struct Named {
        std::string_view name;
        PlaylistKind kind;
    };
    static const Named types[] = {
        { "audio/x-mpegurl", PlaylistKind::M3u },
        { "audio/mpegurl", PlaylistKind::M3u },
        { "application/x-mpegurl", PlaylistKind::M3u },
        { "application/vnd.apple.mpegurl", PlaylistKind::M3u },
        { "audio/x-pn-realaudio", PlaylistKind::M3u },
        { "application/ram", PlaylistKind::M3u },
        { "audio/x-scpls", PlaylistKind::Pls },
        { "audio/scpls", PlaylistKind::Pls },
        { "video/x-ms-asf", PlaylistKind::Asx },
        { "video/x-ms-asx", PlaylistKind::Asx },
        { "audio/x-ms-asx", PlaylistKind::Asx },
        { "video/x-ms-wax", PlaylistKind::Asx },
        { "audio/x-ms-wax", PlaylistKind::Asx },
        { "video/x-ms-wvx", PlaylistKind::Asx },
    };
    // The Content-Type is looked at first and wins over the extension: "audio/x-scpls" for an
    // address ending in ".m3u" gives Pls.
    for (const Named& type : types)
        if (contentType == type.name)
            return type.kind;
    size_t scheme = url.find("://");
    std::string_view path = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
    size_t slash = path.find('/');
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    std::string lower = lowered(path.substr(0, path.find_first_of("?#")));
    static const Named extensions[] = {
        { ".m3u", PlaylistKind::M3u },
        { ".m3u8", PlaylistKind::M3u },
        { ".ram", PlaylistKind::M3u },
        { ".pls", PlaylistKind::Pls },
        { ".asx", PlaylistKind::Asx },
        { ".wax", PlaylistKind::Asx },
        { ".wvx", PlaylistKind::Asx },
    };
    for (const Named& extension : extensions)
        if (endsWith(lower, extension.name))
            return extension.kind;
    return PlaylistKind::None;
}

// Bytes from 0x80 up pass, so titles in UTF-8 or an older 8-bit character set still count as text.
// An empty view is text as well.
bool looksLikeText(std::string_view bytes)
{
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F)
            return false;
    }
    return true;
}

// Stricter than looksLikeText: bytes from 0x80 up fail here, except in a leading byte-order mark.
bool isPlainText(std::string_view bytes)
{
    bytes = withoutBom(bytes);
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 || byte > 0x7E) && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

PlaylistKind sniffPlaylist(std::string_view body, PlaylistKind hint)
{
    body = withoutBom(body);
    size_t blanks = 0;
    while (blanks < body.size() && isBlank(body[blanks]))
        ++blanks;
    body.remove_prefix(blanks);
    // This test comes first because an HLS playlist also starts with "#EXTM3U" and would be taken
    // for a plain list below. The whole body is searched, since the tag need not be near the
    // start.
    if (body.find("#EXT-X-") != std::string_view::npos)
        return PlaylistKind::Hls;
    if (startsWithNoCase(body, "[playlist]"))
        return PlaylistKind::Pls;
    // Markup is settled here and the hint is not asked: an HTML error page sent with a playlist's
    // Content-Type gives None. "<asx" is looked for in the first 1024 bytes only, which bounds the
    // copy that is lowered.
    if (!body.empty() && body.front() == '<')
        return lowered(body.substr(0, 1024)).find("<asx") != std::string::npos ? PlaylistKind::Asx
                                                                               : PlaylistKind::None;
    if (startsWithNoCase(body, "#extm3u") || startsWithAddress(body))
        return PlaylistKind::M3u;
    // A hint of Hls is not believed once the search above has found no such tag. An empty body
    // counts as text and returns the hint.
    if (hint == PlaylistKind::Hls || !looksLikeText(body.substr(0, 512)))
        return PlaylistKind::None;
    return hint;
}

std::vector<std::string> playlistEntries(
    PlaylistKind kind, std::string_view body, std::string_view base, size_t maxEntries)
{
    Entries entries(base, maxEntries);
    body = withoutBom(body);
    switch (kind) {
    case PlaylistKind::M3u:
        readM3u(body, entries);
        break;
    case PlaylistKind::Pls:
        readPls(body, entries);
        break;
    case PlaylistKind::Asx:
        readAsx(body, entries);
        break;
    case PlaylistKind::None:
    case PlaylistKind::Hls:
        break;
    }
    return entries.take();
}

} // namespace plat
