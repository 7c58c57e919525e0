// The ICY reader's rules on bytes alone: metadata blocks as stations really send them
// (quotes and semicolons inside titles, padding) and as they break when a stream is
// out of step, the response heads it reads, what it does not count as audio, and
// chunked bodies split anywhere.
#include "platform/media/stream/icy_protocol.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

TEST(MediaIcyProtocol, MetadataBlocks)
{
    // A valid block need not carry a title. hasTitle keeps apart a station that sent an empty
    // title and one that sent none, both of which leave the string empty.
    struct Case {
        const char* name;
        std::string block;
        bool valid;
        bool hasTitle;
        std::string title;
    };
    // A value ends at a quote followed by a semicolon, or at a quote that ends the block. In "Guns
    // N' Roses; Live" neither the lone quote nor the lone semicolon closes it. The s suffix
    // matters for the padding: without it the string would stop at the first zero byte.
    const Case cases[] = {
        { "title, padded", "StreamTitle='Artist - Song';\0\0\0"s, true, true, "Artist - Song" },
        { "quote and semicolon inside", "StreamTitle='Guns N' Roses; Live';StreamUrl='';"s, true, true,
            "Guns N' Roses; Live" },
        { "title after another key", "StreamUrl='http://x/';StreamTitle='News';"s, true, true, "News" },
        { "no closing semicolon", "StreamTitle='News'"s, true, true, "News" },
        { "empty title", "StreamTitle='';\0"s, true, true, "" },
        { "all padding", std::string(16, '\0'), true, false, "" },
        { "cut inside the title", "StreamTitle='Artist - So"s, false, false, "" },
        { "audio read as metadata", "\xFF\xFB\x90\x64StreamTitle='x';"s, false, false, "" },
        { "no key", "='x';"s, false, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string title;
        // Starts out true so that the block of padding alone proves the parser clears it.
        bool hasTitle = true;
        EXPECT_EQ(plat::parseIcyMetadata(c.block, title, hasTitle), c.valid);
        // A rejected block promises nothing about its outputs, so they are left unchecked.
        if (c.valid) {
            EXPECT_EQ(hasTitle, c.hasTitle);
            EXPECT_EQ(title, c.title);
        }
    }
}

TEST(MediaIcyProtocol, ResponseHeads)
{
    // One head serves all the parses, so the second has to overwrite the status 200 left by the
    // first.
    plat::HttpHead head;
    // Field names are matched in any case, the space after the colon may be missing, and the
    // content type comes out in lower case with its parameters cut off.
    ASSERT_TRUE(plat::parseHttpHead(
        "ICY 200 OK\r\nicy-metaint:8192\r\ncontent-type: Audio/MPEG; charset=x\r\n", head));
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.metaint, 8192);
    EXPECT_EQ(head.contentType, "audio/mpeg");
    ASSERT_TRUE(plat::parseHttpHead("HTTP/1.1 302 Found\r\nLocation: /next\r\n", head));
    EXPECT_EQ(head.status, 302);
    EXPECT_EQ(head.location, "/next");
    // A bad number fails the whole head. Going on with a wrong metaint would take metadata out of
    // the audio at the wrong places.
    EXPECT_FALSE(plat::parseHttpHead("HTTP/1.0 200 OK\r\nicy-metaint: 99999999\r\n", head))
        << "metaint too long";
    EXPECT_FALSE(plat::parseHttpHead("HTTP/1.0 200 OK\r\nContent-Length: -5\r\n", head));
    EXPECT_FALSE(plat::parseHttpHead("\xFF\xFB garbage", head));
}

TEST(MediaIcyProtocol, WhatIsStreamedAsAudio)
{
    struct Case {
        const char* name;
        const char* type;
        const char* encoding;
        std::string first;
        bool audio;
    };
    // Type and first bytes must both allow it. A playlist is refused by its content even under
    // audio/mpeg, and a byte order mark before [playlist] does not hide it. Chunked coding passes
    // because it can be undone, while gzip does not.
    const Case cases[] = {
        { "MP3", "audio/mpeg", "", "\xFF\xFB\x90\x64", true },
        { "octet stream with audio", "application/octet-stream", "", "ID3\x04", true },
        { "no type, Ogg", "", "", "OggS", true },
        { "chunked MP3", "audio/mpeg", "chunked", "\xFF\xFB", true },
        { "gzip", "audio/mpeg", "gzip", "\x1F\x8B", false },
        { "m3u by type", "audio/x-mpegurl", "", "http://x/a.mp3\n", false },
        { "asx by type", "video/x-ms-asf", "", "<asx>", false },
        { "page", "text/html", "", "<html>", false },
        { "m3u served as audio", "audio/mpeg", "", "#EXTM3U\n", false },
        { "bare address list served as audio", "audio/mpeg", "", "http://x/a.mp3", false },
        { "pls served as octets", "application/octet-stream", "", "\xEF\xBB\xBF[playlist]", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::HttpHead head;
        // Fixed at 200 so that the type, the encoding and the first bytes alone decide.
        head.status = 200;
        head.contentType = c.type;
        head.transferEncoding = c.encoding;
        EXPECT_EQ(plat::isAudioResponse(head, c.first), c.audio);
    }
}

// A streaming server's head is enough to start on; anything short of one waits for
// the first body bytes.
TEST(MediaIcyProtocol, AStreamingServersHeadSettlesItAlone)
{
    struct Case {
        const char* name;
        int status;
        const char* type;
        int64_t metaint;
        const char* contentEncoding;
        bool settled;
    };
    // Status, audio type, a metaint above 0 and an uncompressed body are all needed; each failing
    // row breaks just one of them. The type alone does not settle it, since playlists are served
    // as audio/mpeg too.
    const Case cases[] = {
        { "Icecast's MP3", 200, "audio/mpeg", 16000, "", true },
        { "an Ogg stream", 200, "application/ogg", 8192, "", true },
        { "ICY 200 with AAC+", 200, "audio/aacp", 32768, "", true },
        { "no icy-metaint: could be anything", 200, "audio/mpeg", 0, "", false },
        { "a playlist type", 200, "audio/x-mpegurl", 16000, "", false },
        { "a page", 200, "text/html", 16000, "", false },
        { "an error status", 503, "audio/mpeg", 16000, "", false },
        { "a compressed body", 200, "audio/mpeg", 16000, "gzip", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::HttpHead head;
        head.status = c.status;
        head.contentType = c.type;
        head.metaint = c.metaint;
        head.contentEncoding = c.contentEncoding;
        EXPECT_EQ(plat::isStreamingAudioHead(head), c.settled);
    }
}

TEST(MediaIcyProtocol, ChunkedBodiesSplitAnywhere)
{
    // Chunk sizes are hexadecimal, so 1A announces the 26 bytes after it, and ";ext=1" is an
    // extension to be skipped. The chunk of size 0 ends the body.
    const std::string wire = "5;ext=1\r\nHello\r\n1A\r\n, a chunk of 26 bytes here\r\n0\r\n\r\n";
    // Steps of one byte split the size 1A and every line ending between two calls, so the decoder
    // has to carry its state from one feed to the next. The last step hands over everything at
    // once.
    for (size_t step : { size_t(1), size_t(3), wire.size() }) {
        SCOPED_TRACE(step);
        plat::ChunkedDecoder decoder;
        std::string body;
        for (size_t at = 0; at < wire.size(); at += step)
            ASSERT_TRUE(decoder.feed(std::string_view(wire).substr(at, step), body));
        EXPECT_EQ(body, "Hello, a chunk of 26 bytes here");
        EXPECT_TRUE(decoder.done());
    }
    plat::ChunkedDecoder broken;
    std::string body;
    EXPECT_FALSE(broken.feed("zz\r\nab\r\n", body));
    // 300 digits with no line ending must be refused, not stored while waiting for the end or run
    // past what an integer holds.
    plat::ChunkedDecoder endless;
    EXPECT_FALSE(endless.feed(std::string(300, '1'), body)) << "a size line without end";
}

TEST(MediaIcyProtocol, RedirectTargets)
{
    // The targets below are resolved against these parts, so the test stops if the address is not
    // accepted.
    plat::UrlParts base;
    ASSERT_EQ(
        plat::checkUrl("http://radio.example:8000/live/main?x=1", base), plat::EngineCondition::Opening);
    // "/s" keeps host and port, "s2" also keeps the directory but replaces "main" and its query,
    // and "//cdn.example/a" takes over the scheme alone, dropping port 8000. A blank location
    // gives an empty string, which a caller can tell from an address.
    EXPECT_EQ(plat::resolveLocation(base, "http://other.example/s"), "http://other.example/s");
    EXPECT_EQ(plat::resolveLocation(base, "/s"), "http://radio.example:8000/s");
    EXPECT_EQ(plat::resolveLocation(base, "s2"), "http://radio.example:8000/live/s2");
    EXPECT_EQ(plat::resolveLocation(base, "//cdn.example/a"), "http://cdn.example/a");
    EXPECT_EQ(plat::resolveLocation(base, "  "), "");
}

} // namespace
