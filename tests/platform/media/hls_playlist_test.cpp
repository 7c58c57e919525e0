// HLS playlists as servers send them and as hostile ones do: ffmpeg's live playlists,
// relative and absolute URIs, segments naming local files or other schemes, missing or
// absurd target durations, encryption, byte ranges, overlong lines, oversized bodies
// and lists; the variant rule over master playlists; where a live stream starts and
// how the reader finds its next segment after a reload.
#include "platform/media/hls_playlist.h"
#include "platform/media/playlist_entries.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using plat::HlsParse;
using plat::HlsPlaylist;

const std::string base = "http://radio.example/live/index.m3u8?token=1";

// Opens a media playlist with no end marker, so a body built on it is a live one unless the test
// appends #EXT-X-ENDLIST. By default the first segment listed is number 100 and the target
// duration is 2 seconds.
std::string liveHead(int target = 2, int sequence = 100)
{
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + std::to_string(target)
        + "\n#EXT-X-MEDIA-SEQUENCE:" + std::to_string(sequence) + "\n";
}

TEST(MediaHlsPlaylist, MediaPlaylists)
{
    // The result and the refused count are compared in every row. The other expectations count
    // only where the result is Ok, so the 2000 ms in an Encrypted or Unsupported row is not
    // checked.
    struct Case {
        const char* name;
        std::string body;
        HlsParse result;
        size_t segments;
        uint64_t firstSequence;
        std::string firstUri;
        uint32_t targetMs;
        size_t refused;
        bool endList;
    };
    // Ten bytes over the limit for one entry, while the body as a whole still has to be accepted.
    const std::string longUri(plat::maxPlaylistEntryBytes + 10, 'a');
    const Case cases[] = {
        { "ffmpeg live", liveHead(1, 7) + "#EXTINF:1.021678,\nout7.ts\n#EXTINF:0.998456,\nout8.ts\n",
            HlsParse::Ok, 2, 7, "http://radio.example/live/out7.ts", 1000, 0, false },
        { "CRLF, BOM, blanks and an ended list",
            "\xEF\xBB\xBF#EXTM3U\r\n#EXT-X-TARGETDURATION:6\r\n\r\n#EXTINF:6,\r\n  /seg/a.aac  \r\n"
            "#EXT-X-ENDLIST\r\n",
            HlsParse::Ok, 1, 0, "http://radio.example/seg/a.aac", 6000, 0, true },
        { "absolute and parent URIs",
            liveHead() + "#EXTINF:2,\nhttps://cdn.example/x.ts\n#EXTINF:2,\n../y.ts?k=v\n", HlsParse::Ok, 2,
            100, "https://cdn.example/x.ts", 2000, 0, false },
        { "a local file, a device and mms among them are dropped, their numbers kept",
            liveHead()
                + "#EXTINF:2,\nfile:///etc/passwd\n#EXTINF:2,\n/dev/zero\n#EXTINF:2,\nmms://"
                  "radio.example/a\n#EXTINF:2,\nok.ts\n",
            HlsParse::Ok, 2, 101, "http://radio.example/dev/zero", 2000, 2, false },
        { "only local files", liveHead() + "#EXTINF:2,\nfile:///etc/passwd\n#EXTINF:2,\nfile:///dev/zero\n",
            HlsParse::Empty, 0, 0, "", 2000, 2, false },
        { "an overlong line is skipped but counted",
            liveHead() + "#EXTINF:2,\n" + longUri + "\n#EXTINF:2,\nnext.ts\n", HlsParse::Ok, 1, 101,
            "http://radio.example/live/next.ts", 2000, 1, false },
        { "no target duration", "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:1\n#EXTINF:2,\na.ts\n",
            HlsParse::NoTargetDuration, 0, 0, "", 0, 0, false },
        { "a target duration that is no number", "#EXTM3U\n#EXT-X-TARGETDURATION:soon\n#EXTINF:2,\na.ts\n",
            HlsParse::NoTargetDuration, 0, 0, "", 0, 0, false },
        { "a zero target duration", "#EXTM3U\n#EXT-X-TARGETDURATION:0\n#EXTINF:2,\na.ts\n",
            HlsParse::NoTargetDuration, 0, 0, "", 0, 0, false },
        { "an absurd target duration is held", liveHead(86400) + "#EXTINF:2,\na.ts\n", HlsParse::Ok, 1, 100,
            "http://radio.example/live/a.ts", plat::maxHlsTargetSeconds * 1000, 0, false },
        { "a fractional target duration rounds up", "#EXTM3U\n#EXT-X-TARGETDURATION:5.5\n#EXTINF:5,\na.ts\n",
            HlsParse::Ok, 1, 0, "http://radio.example/live/a.ts", 6000, 0, false },
        { "a media sequence out of range counts from 0",
            "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:99999999999999999999999\n#EXTINF:2,\na."
            "ts\n",
            HlsParse::Ok, 1, 0, "http://radio.example/live/a.ts", 2000, 0, false },
        { "SAMPLE-AES", liveHead() + "#EXT-X-KEY:METHOD=SAMPLE-AES,URI=\"k.bin\"\n#EXTINF:2,\na.ts\n",
            HlsParse::Encrypted, 0, 0, "", 2000, 0, false },
        { "an AES-128 key in a local file",
            liveHead() + "#EXT-X-KEY:METHOD=AES-128,URI=\"file:///etc/key\"\n#EXTINF:2,\na.ts\n",
            HlsParse::Encrypted, 0, 0, "", 2000, 0, false },
        { "an AES-128 key without an address", liveHead() + "#EXT-X-KEY:METHOD=AES-128\n#EXTINF:2,\na.ts\n",
            HlsParse::Encrypted, 0, 0, "", 2000, 0, false },
        { "an AES-128 key of another format",
            liveHead()
                + "#EXT-X-KEY:METHOD=AES-128,URI=\"k\",KEYFORMAT=\"com.example.drm\"\n#EXTINF:2,\na.ts\n",
            HlsParse::Encrypted, 0, 0, "", 2000, 0, false },
        { "an IV that is no number",
            liveHead() + "#EXT-X-KEY:METHOD=AES-128,URI=\"k\",IV=0xZZ\n#EXTINF:2,\na.ts\n",
            HlsParse::Encrypted, 0, 0, "", 2000, 0, false },
        { "a key of method NONE", liveHead() + "#EXT-X-KEY:METHOD=NONE\n#EXTINF:2,\na.ts\n", HlsParse::Ok, 1,
            100, "http://radio.example/live/a.ts", 2000, 0, false },
        { "byte ranges", liveHead() + "#EXTINF:2,\n#EXT-X-BYTERANGE:1000@0\nall.ts\n", HlsParse::Unsupported,
            0, 0, "", 2000, 0, false },
        { "an initialisation section", liveHead() + "#EXT-X-MAP:URI=\"init.mp4\"\n#EXTINF:2,\na.m4s\n",
            HlsParse::Unsupported, 0, 0, "", 2000, 0, false },
        { "a live list not published yet", liveHead(), HlsParse::Ok, 0, 0, "", 2000, 0, false },
        { "no #EXTM3U", "#EXT-X-TARGETDURATION:2\n#EXTINF:2,\na.ts\n", HlsParse::NotHls, 0, 0, "", 0, 0,
            false },
        { "empty", "", HlsParse::NotHls, 0, 0, "", 0, 0, false },
        { "binary", std::string("\xFF\xF1\x50\x80\0\0", 6), HlsParse::NotHls, 0, 0, "", 0, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new playlist for each row, so that refused URIs and segments of one body cannot show
        // up in the counts of the next.
        HlsPlaylist playlist;
        ASSERT_EQ(plat::parseHlsPlaylist(c.body, base, playlist), c.result);
        EXPECT_FALSE(playlist.master);
        EXPECT_EQ(playlist.refusedUris, c.refused);
        // A failed parse is held only to its result, the master flag and the refused count checked
        // above.
        if (c.result != HlsParse::Ok)
            continue;
        EXPECT_EQ(playlist.targetMs, c.targetMs);
        EXPECT_EQ(playlist.endList, c.endList);
        ASSERT_EQ(playlist.segments.size(), c.segments);
        // front() on an empty vector is undefined, and the list not published yet is Ok with no
        // segments.
        if (c.segments > 0) {
            EXPECT_EQ(playlist.segments.front().sequence, c.firstSequence);
            EXPECT_EQ(playlist.segments.front().uri, c.firstUri);
        }
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It takes in https as well, and it holds for each segment kept, not just the
        // first.
        for (const plat::HlsSegment& segment : playlist.segments)
            EXPECT_EQ(segment.uri.rfind("http", 0), 0u) << segment.uri;
    }
}

// AES-128 keys apply to the segments after them until the next key (or NONE); without
// an IV attribute a segment's IV is its sequence number.
TEST(MediaHlsPlaylist, Aes128Keys)
{
    // Four segments step through the key states: none yet, a key without an IV, a key with one,
    // and NONE. The list starts at 0x0102, so clear.ts has that number and a.ts, the first
    // encrypted one, has 0x0103.
    HlsPlaylist playlist;
    ASSERT_EQ(plat::parseHlsPlaylist(liveHead(2, 0x0102)
                      + "#EXTINF:2,\nclear.ts\n#EXT-X-KEY:METHOD=AES-128,URI=\"keys/1\"\n#EXTINF:2,\na.ts\n"
                        "#EXT-X-KEY:METHOD=AES-128,URI=\"https://k.example/2\",IV=0x0F0e\n#EXTINF:2,\nb.ts\n"
                        "#EXT-X-KEY:METHOD=NONE\n#EXTINF:2,\nc.ts\n",
                  base, playlist),
        HlsParse::Ok);
    ASSERT_EQ(playlist.segments.size(), 4u);
    const std::array<uint8_t, 16> none {};
    // The IV of a.ts is its number 0x0103 written big-endian into the last bytes of the 16, hence
    // 0x01 at index 14 and 0x03 at 15. A number that fills two bytes shows up a wrong byte order,
    // which a number below 256 could not.
    std::array<uint8_t, 16> sequence {};
    sequence[14] = 0x01;
    sequence[15] = 0x03;
    // IV=0x0F0e has far fewer than 32 hex digits, so it is set against the right end and filled
    // with zeros on the left. Its digits may be in either case.
    std::array<uint8_t, 16> given {};
    given[14] = 0x0F;
    given[15] = 0x0E;
    struct Expected {
        std::string keyUri;
        std::array<uint8_t, 16> iv;
    };
    // In playlist order. An empty key URI marks a segment in the clear, and its IV stays all zero
    // even though it has a sequence number.
    const Expected expected[] = {
        { "", none },
        { "http://radio.example/live/keys/1", sequence },
        { "https://k.example/2", given },
        { "", none },
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(playlist.segments[i].uri);
        EXPECT_EQ(playlist.segments[i].keyUri, expected[i].keyUri);
        EXPECT_EQ(playlist.segments[i].iv, expected[i].iv);
    }
}

TEST(MediaHlsPlaylist, SizeBounds)
{
    HlsPlaylist playlist;
    // The loop ends with the first line pair that takes the body over the byte limit. The parser
    // must turn such a body down as a whole, since a cut one could end in half an address.
    std::string huge = liveHead();
    while (huge.size() <= plat::maxPlaylistBytes)
        huge += "#EXTINF:2,\nsegment-with-a-long-name.ts\n";
    EXPECT_EQ(plat::parseHlsPlaylist(huge, base, playlist), HlsParse::TooLong) << "refused, never cut";

    // As many segments as fit: a live list keeps its end (where it is played), an
    // ended one its start, each with its own number.
    std::string many = liveHead(1, 5);
    // Counts the segments written, from which the expected numbers below are worked out. The loop
    // stops 32 bytes early to leave room: a pair of lines takes 13 bytes, so the body ends at
    // least 20 below the limit, and the 15 bytes of the end marker added later still fit.
    size_t count = 0;
    while (many.size() < plat::maxPlaylistBytes - 32) {
        many += "#EXTINF:1,\na\n";
        ++count;
    }
    // Without more segments than the parser keeps, the checks below would never reach its limit.
    ASSERT_GT(count, plat::maxHlsSegments);
    ASSERT_EQ(plat::parseHlsPlaylist(many, base, playlist), HlsParse::Ok);
    ASSERT_EQ(playlist.segments.size(), plat::maxHlsSegments);
    // Numbers run from 5, so the last of count segments is 5 + count - 1; with 3 segments they
    // would be 5, 6 and 7. The live list drops from the front, which leaves its first kept segment
    // at 5 + count - maxHlsSegments. Had the parser numbered after dropping, the front would
    // wrongly be 5.
    EXPECT_EQ(playlist.segments.back().sequence, 5 + count - 1);
    EXPECT_EQ(playlist.segments.front().sequence, 5 + count - plat::maxHlsSegments);
    // The same body with only the end marker added now keeps its front. The marker comes last, so
    // which end to drop cannot be settled until the whole list has been read.
    ASSERT_EQ(plat::parseHlsPlaylist(many + "#EXT-X-ENDLIST\n", base, playlist), HlsParse::Ok);
    ASSERT_EQ(playlist.segments.size(), plat::maxHlsSegments);
    EXPECT_EQ(playlist.segments.front().sequence, 5u);

    // Unlike surplus bytes, surplus variants are no failure: the parse is Ok and the list just
    // stops at its limit. The 200 written here have to exceed that limit for the check to mean
    // anything.
    std::string variants = "#EXTM3U\n";
    for (int i = 0; i < 200; ++i)
        variants += "#EXT-X-STREAM-INF:BANDWIDTH=" + std::to_string(64000 + i) + "\nv" + std::to_string(i)
            + ".m3u8\n";
    ASSERT_EQ(plat::parseHlsPlaylist(variants, base, playlist), HlsParse::Ok);
    EXPECT_EQ(playlist.variants.size(), plat::maxHlsVariants);
}

TEST(MediaHlsPlaylist, VariantChoice)
{
    struct Case {
        const char* name;
        std::string body;
        HlsParse result;
        std::string chosen;
    };
    // Writes the pair of lines that makes one variant: the attributes, then the address on the
    // next line, which belongs to them.
    auto variant = [](const std::string& attributes, const std::string& uri) {
        return "#EXT-X-STREAM-INF:" + attributes + "\n" + uri + "\n";
    };
    // The rows build up the rule in order. Of 128000, 32000 and 64000 the choice is 64000, because
    // 32000 lies under the floor; with 24000, 40000 and 32000 it is 40000, the best of those too
    // low. An audio-only variant at 32000 beats a video one at 300000. Where only video is
    // offered, the AUDIO group leads to a rendition, and DEFAULT=YES picks zh over en although en
    // is listed first. A rendition with no usable URI falls back on the variant itself, the lower
    // of 900000 and 500000 where there are two.
    const Case cases[] = {
        { "the lowest audio variant at or above the floor",
            "#EXTM3U\n" + variant("BANDWIDTH=128000,CODECS=\"mp4a.40.2\"", "hi.m3u8")
                + variant("BANDWIDTH=32000,CODECS=\"mp4a.40.5\"", "lo.m3u8")
                + variant("BANDWIDTH=64000,CODECS=\"mp4a.40.2\"", "mid.m3u8"),
            HlsParse::Ok, "http://radio.example/live/mid.m3u8" },
        { "all below the floor: the highest",
            "#EXTM3U\n" + variant("BANDWIDTH=24000", "a.m3u8") + variant("BANDWIDTH=40000", "b.m3u8")
                + variant("BANDWIDTH=32000", "c.m3u8"),
            HlsParse::Ok, "http://radio.example/live/b.m3u8" },
        { "audio-only before video, whatever their rates",
            "#EXTM3U\n" + variant("BANDWIDTH=300000,CODECS=\"avc1.42e00a,mp4a.40.2\"", "video.m3u8")
                + variant("BANDWIDTH=32000,CODECS=\"mp4a.40.5\"", "audio.m3u8"),
            HlsParse::Ok, "http://radio.example/live/audio.m3u8" },
        { "video variants: their audio rendition, the default one",
            "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aac\",NAME=\"en\",URI=\"a/en.m3u8\"\n"
            "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aac\",NAME=\"zh\",DEFAULT=YES,URI=\"a/zh.m3u8\"\n"
            "#EXT-X-MEDIA:TYPE=VIDEO,GROUP-ID=\"v\",NAME=\"cam\",URI=\"v/cam.m3u8\"\n"
                + variant("BANDWIDTH=2000000,CODECS=\"avc1.4d401f,mp4a.40.2\",AUDIO=\"aac\"", "v/hi.m3u8")
                + variant("BANDWIDTH=800000,CODECS=\"avc1.4d401e,mp4a.40.2\",AUDIO=\"aac\"", "v/lo.m3u8"),
            HlsParse::Ok, "http://radio.example/live/a/zh.m3u8" },
        { "a rendition carried in the variants: the variant",
            "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aac\",NAME=\"main\",DEFAULT=YES\n"
                + variant("BANDWIDTH=900000,AUDIO=\"aac\"", "v1.m3u8")
                + variant("BANDWIDTH=500000,AUDIO=\"aac\"", "v2.m3u8"),
            HlsParse::Ok, "http://radio.example/live/v2.m3u8" },
        { "a variant naming a local file is dropped",
            "#EXTM3U\n" + variant("BANDWIDTH=64000", "file:///etc/passwd")
                + variant("BANDWIDTH=96000", "ok.m3u8"),
            HlsParse::Ok, "http://radio.example/live/ok.m3u8" },
        { "a rendition naming a local file is dropped",
            "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",DEFAULT=YES,URI=\"file:///dev/zero\"\n"
                + variant("BANDWIDTH=64000,AUDIO=\"a\"", "v.m3u8"),
            HlsParse::Ok, "http://radio.example/live/v.m3u8" },
        { "every variant a local file", "#EXTM3U\n" + variant("BANDWIDTH=64000", "file:///etc/passwd"),
            HlsParse::Empty, "" },
        { "attributes in any order, quoted commas, no bandwidth",
            "#EXTM3U\n" + variant("CODECS=\"mp4a.40.2,mp4a.40.5\",NAME=\"a,b\"", "nobw.m3u8")
                + variant("NAME=\"x\",BANDWIDTH=56000,CODECS=\"mp4a.40.2\"", "bw.m3u8"),
            HlsParse::Ok, "http://radio.example/live/bw.m3u8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HlsPlaylist playlist;
        ASSERT_EQ(plat::parseHlsPlaylist(c.body, base, playlist), c.result);
        // A row that fails to parse has no variant to choose, so its empty expected address is not
        // compared.
        if (c.result != HlsParse::Ok)
            continue;
        // The variant rule applies to master playlists only, so the parser must have recognised
        // the body as one, from its variants alone.
        EXPECT_TRUE(playlist.master);
        EXPECT_EQ(plat::chooseHlsVariant(playlist), c.chosen);
    }
}

TEST(MediaHlsPlaylist, AudioOnlyCodecs)
{
    struct Case {
        const char* codecs;
        bool audioOnly;
    };
    // Codecs are matched without regard to case or to spaces around the commas, and each one in
    // the list has to be audio. It is not enough that no video is named: "wvtt" is subtitles and
    // gives false, and so does a list with no names in it, since it tells nothing about the
    // content.
    const Case cases[] = {
        { "mp4a.40.2", true },
        { "MP4A.40.5, mp4a.40.29", true },
        { "ac-3,ec-3", true },
        { "opus", true },
        { "mp4a.40.2,avc1.4d401e", false },
        { "hvc1.1.6.L93.B0", false },
        { "", false },
        { " , ", false },
        { "wvtt", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codecs);
        EXPECT_EQ(plat::isAudioOnlyCodecs(c.codecs), c.audioOnly);
    }
}

TEST(MediaHlsPlaylist, WhereTheReaderStartsAndGoesOn)
{
    // Builds a list of 1-second segments numbered from 20, each file named after its number. It
    // uses EXPECT because an ASSERT returns without a value, which a lambda that returns a
    // playlist cannot do.
    auto withSegments = [](int count, bool ended) {
        std::string body = liveHead(1, 20);
        for (int i = 0; i < count; ++i)
            body += "#EXTINF:1,\ns" + std::to_string(20 + i) + ".ts\n";
        HlsPlaylist playlist;
        EXPECT_EQ(
            plat::parseHlsPlaylist(body + (ended ? "#EXT-X-ENDLIST\n" : ""), base, playlist), HlsParse::Ok);
        return playlist;
    };
    struct Case {
        const char* name;
        int count;
        bool ended;
        size_t start;
    };
    // The live row starts the set number of segments back from the end, and this expectation needs
    // that number to be no more than 5. The row with 2 segments must give 0: an unsigned
    // subtraction that went below zero would wrap to a huge index.
    const Case starts[] = {
        { "a few behind the live edge", 5, false, 5 - plat::hlsLiveStartSegments },
        { "a short live list from its start", 2, false, 0 },
        { "an ended list from its start", 5, true, 0 },
        { "nothing published yet", 0, false, 0 },
    };
    for (const Case& c : starts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::hlsStartIndex(withSegments(c.count, c.ended)), c.start);
    }

    HlsPlaylist playlist = withSegments(5, false); // segments 20 to 24
    // Starts out true so that the first check proves the call clears it, rather than finding it
    // false already.
    bool behind = true;
    // The index is the wanted number less the first one listed, 22 - 20 = 2.
    EXPECT_EQ(plat::hlsNextIndex(playlist, 22, behind), 2u);
    EXPECT_FALSE(behind);
    // 25 is one past the last segment, so the index equals the size of the list. A caller must
    // compare it with the size before using it, and wait for a reload. This is not falling behind,
    // and the flag stays false.
    EXPECT_EQ(plat::hlsNextIndex(playlist, 25, behind), 5u) << "nothing new";
    EXPECT_FALSE(behind);
    // Segment 12 has left the list, whose oldest is 20. Reading resumes at index 0 and the flag
    // reports that 12 to 19 were lost.
    EXPECT_EQ(plat::hlsNextIndex(playlist, 12, behind), 0u) << "fell off: on from the oldest still listed";
    EXPECT_TRUE(behind);
}

} // namespace
