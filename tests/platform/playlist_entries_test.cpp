// Playlists as stations' servers send them, broken ones included: what kind a body is,
// and the entries read from it (absolute, on the network only, at most the count
// asked for).
#include "platform/media/playlist_entries.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using plat::PlaylistKind;
using List = std::vector<std::string>;

// The address the lists are taken to come from. Its port and its folder "/lists/" show up in the
// resolved entries, while the file name and the query must not.
constexpr const char* base = "http://radio.example:8000/lists/top.m3u?id=3";

// playlistHint asks the content type first: "video/x-ms-asf" gives Asx although the name ends in
// .mp3. A type that names no playlist, such as "audio/mpeg", leaves the choice to the extension,
// in any case. That is looked for in the path alone, so ".pls" in a query or as the end of a host
// gives None.
TEST(PlaylistEntries, HintsByTypeThenByTheExtensionOfThePathAlone)
{
    struct Case {
        const char* type;
        const char* url;
        PlaylistKind kind;
    };
    const Case cases[] = {
        { "audio/x-scpls", "http://h/listen", PlaylistKind::Pls },
        { "video/x-ms-asf", "http://h/x.mp3", PlaylistKind::Asx },
        { "audio/mpeg", "http://h/a/b.M3U?x=1#f", PlaylistKind::M3u },
        { "", "http://h/radio.asx", PlaylistKind::Asx },
        { "", "http://h/radio.mp3?list=.pls", PlaylistKind::None },
        { "", "http://h.pls", PlaylistKind::None },
        { "audio/mpeg", "http://h/radio.mp3", PlaylistKind::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(plat::playlistHint(c.type, c.url), c.kind);
    }
}

// sniffPlaylist lets the body overrule the hint in both directions. "#EXTM3U" makes a list of
// something sent as audio/mpeg, and an HTML page is none although its name ends in .pls.
TEST(PlaylistEntries, KindsByBodyThenByTypeOrName)
{
    struct Case {
        const char* name;
        std::string body;
        const char* type;
        const char* url;
        PlaylistKind kind;
    };
    // The hint counts only where the text has no mark of its own: "a.mp3" on a line could be
    // anything, so the type or the name must say it is a list. A line with a full network address
    // needs no hint. An "#EXT-X-" tag decides for Hls over M3u, which matters because Hls yields
    // no entries later on. A byte-order mark and blanks in front are skipped before looking.
    const Case cases[] = {
        { "extended m3u under an audio type", "#EXTM3U\nhttp://a.example/s\n", "audio/mpeg", "http://h/x.mp3",
            PlaylistKind::M3u },
        { "bare address list as text", "http://a.example/s\r\n", "text/plain", "http://h/listen",
            PlaylistKind::M3u },
        { "pls after a byte-order mark and blanks", "\xEF\xBB\xBF \r\n[Playlist]\nFile1=http://a/s\n",
            "text/plain", "http://h/x", PlaylistKind::Pls },
        { "asx after an xml declaration", "<?xml version=\"1.0\"?>\n<ASX version=\"3\"><Entry/></ASX>",
            "text/xml", "http://h/x", PlaylistKind::Asx },
        { "hls by its tags, whatever the name", "#EXTM3U\n#EXT-X-TARGETDURATION:10\nseg1.ts\n",
            "audio/x-mpegurl", "http://h/live.m3u", PlaylistKind::Hls },
        { "a page is no playlist", "<html><body>moved</body></html>", "text/html", "http://h/x.pls",
            PlaylistKind::None },
        { "xspf is no playlist we read", "<?xml version=\"1.0\"?><playlist xmlns=\"http://xspf.org/ns/0/\">",
            "application/xspf+xml", "http://h/x.xspf", PlaylistKind::None },
        { "relative entries by the type", "songs/a.mp3\n", "audio/x-mpegurl", "http://h/x",
            PlaylistKind::M3u },
        { "relative entries by the name", "a.mp3\n", "application/octet-stream", "http://h/x.M3U?v=1",
            PlaylistKind::M3u },
        { "binary bytes under a playlist type", std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8),
            "video/x-ms-asf", "http://h/x", PlaylistKind::None },
        { "nothing says playlist", "some words\n", "text/plain", "http://h/x", PlaylistKind::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two steps, as the functions are meant to be chained: type and address are reduced to a
        // hint, and the body then confirms or overrules it.
        EXPECT_EQ(plat::sniffPlaylist(c.body, plat::playlistHint(c.type, c.url)), c.kind);
    }
}

// isPlainText judges by bytes alone: control bytes such as NUL, or a single byte above ASCII, are
// enough for false. That makes GBK text fail as well, so false does not prove audio. The
// byte-order mark is the one run of high bytes accepted, and only in front.
TEST(PlaylistEntries, PlainTextIsToldFromTheFirstBytesOfAudio)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool text;
    };
    // The audio rows give their length explicitly because they contain NUL bytes, at which a plain
    // literal would stop.
    const Case cases[] = {
        { "a DASH manifest", "<?xml version=\"1.0\"?>\n<MPD xmlns=", true },
        { "with a byte-order mark", "\xEF\xBB\xBF<MPD type=\"static\"", true },
        { "an XSPF list", "<?xml version=\"1.0\"?><playlist xmlns=\"http://xspf.org/ns/0/\">", true },
        { "a page", "<!DOCTYPE html>\r\n<html>", true },
        { "MPEG audio from its first frame", std::string("\xFF\xFB\x90\x00\x00\x00\x00\x00", 8), false },
        { "an ID3 tag", std::string("ID3\x04\x00\x00\x00\x00\x0F\x76TIT2", 14), false },
        { "Ogg", std::string("OggS\x00\x02\x00\x00\x00\x00", 10), false },
        { "audio from the middle of a frame, one high byte in it", "abcdefgh\xA7ijklmnop", false },
        { "text in GBK is no plain text", "\xB5\xE7\xCC\xA8 radio", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::isPlainText(c.bytes), c.text);
    }
}

// Each kind is read in its own way, but the entries then pass through the same two steps: resolve
// against the base, then keep those whose scheme is a network stream. Dropped entries leave no gap
// and no error.
TEST(PlaylistEntries, EntriesAreAbsoluteAndOnTheNetworkOnly)
{
    struct Case {
        const char* name;
        PlaylistKind kind;
        std::string body;
        List entries;
    };
    // "//cdn.example/c.mp3" takes just the scheme from the base, and "../up.mp3" is appended to
    // the folder without being folded up. "C:\\Music\\a.mp3" is dropped, not resolved as a
    // relative name. In the pls row File2 is written before file1, yet the numbers decide the
    // order, and FileX has no number. In the asx row the commented ref is skipped, "&amp;" becomes
    // "&", and the last ref is left out because its quote never closes.
    const Case cases[] = {
        { "m3u with CRLF, comments, blanks and a byte-order mark", PlaylistKind::M3u,
            "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:-1,One\r\n  http://a.example/one  \r\n\r\n# "
            "note\r\nmms://b.example/two\r\n",
            { "http://a.example/one", "mms://b.example/two" } },
        { "relative entries against the final address", PlaylistKind::M3u,
            "two.mp3\n/root.mp3\n//cdn.example/c.mp3\n../up.mp3\n",
            { "http://radio.example:8000/lists/two.mp3", "http://radio.example:8000/root.mp3",
                "http://cdn.example/c.mp3", "http://radio.example:8000/lists/../up.mp3" } },
        { "local files, devices and other schemes dropped", PlaylistKind::M3u,
            "file:///etc/passwd\nfile:/etc/passwd\nFILE://localhost/dev/zero\nv4l2:///dev/video0\n"
            "data:audio/x-mpegurl,http://a.example/s\nC:\\Music\\a.mp3\nsmb://host/share\nrtsp://c.example/"
            "r\n",
            { "rtsp://c.example/r" } },
        { "pls in the order of its numbers, keys in any case", PlaylistKind::Pls,
            "[playlist]\nNumberOfEntries=9\nFile2=http://a.example/two\nTitle1=One\nfile1 = "
            "http://a.example/one\n"
            "File3=file:///etc/passwd\nFileX=http://a.example/bad\nLength1=-1\nVersion=2\n",
            { "http://a.example/one", "http://a.example/two" } },
        { "asx: refs and entryrefs, any case, either quote, entities, comments", PlaylistKind::Asx,
            "<ASX version=\"3.0\"><!-- <ref href=\"http://a.example/commented\"/> -->\n"
            "<Entry><Ref HREF = 'http://a.example/one?a=1&amp;b=2'/></Entry>\n"
            "<entry><ref href=\"file:///etc/passwd\"/><ref href=\"mms://b.example/two\"/></entry>\n"
            "<ENTRYREF href=\"more.asx\"/><entry><ref href=\"http://a.example/cut",
            { "http://a.example/one?a=1&b=2", "mms://b.example/two",
                "http://radio.example:8000/lists/more.asx" } },
        { "hls gives no entries", PlaylistKind::Hls, "#EXTM3U\n#EXT-X-VERSION:3\nseg.ts\n", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 100 is far above what any row holds, so the limit plays no part here; the next test
        // covers it.
        EXPECT_EQ(plat::playlistEntries(c.kind, c.body, base, 100), c.entries);
    }
}

TEST(PlaylistEntries, ReadingStopsAtTheEntriesThatCanStillBeTried)
{
    // Even numbers get a network address and odd ones a local file, so every second entry is
    // unusable.
    std::string body = "#EXTM3U\n";
    for (int i = 0; i < 5000; ++i)
        body += (i % 2 ? "file:///dead/" : "http://a.example/") + std::to_string(i) + "\n";
    body += std::string(plat::maxPlaylistEntryBytes + 1, 'x') + "\n";
    // The limit counts usable entries: to collect three, the reader has to pass over 1 and 3 and
    // gets 0, 2 and 4. Counting lines instead would let dead entries use up the tries.
    List three = plat::playlistEntries(PlaylistKind::M3u, body, base, 3);
    EXPECT_EQ(three, (List { "http://a.example/0", "http://a.example/2", "http://a.example/4" }))
        << "unusable entries do not count";
    EXPECT_TRUE(plat::playlistEntries(PlaylistKind::M3u, body, base, 0).empty());
    // The entry is absolute and would be fine by itself; the local base alone makes the result
    // empty.
    EXPECT_TRUE(
        plat::playlistEntries(PlaylistKind::M3u, "http://a.example/s\n", "file:///local.m3u", 5).empty())
        << "a playlist that is not on the network resolves nothing";
    // The first line is 17 bytes over maxPlaylistEntryBytes. It is skipped as a whole, not cut to
    // fit, and reading goes on with the line after it.
    std::string longLine
        = "http://a.example/" + std::string(plat::maxPlaylistEntryBytes, 'y') + "\nhttp://b.example/\n";
    EXPECT_EQ(plat::playlistEntries(PlaylistKind::M3u, longLine, base, 5), (List { "http://b.example/" }));
}

} // namespace
