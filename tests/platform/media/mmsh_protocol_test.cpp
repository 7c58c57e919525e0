// MMS over HTTP as our reader turns it into plain ASF: chunks split anywhere by the
// network come out whole and in order, framing that is no MMSH is told apart, and the
// header's preroll is cleared while its packet size is read.
#include "platform/media/stream/mmsh_protocol.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kind = plat::MmshChunkReader::Kind;

// Builds one chunk as the server frames it: `$`, a type letter, a 16-bit little-endian length,
// then 8 bytes of fields and the payload. The length counts those 8 fields but not the 4 bytes
// before them, so "header bytes" (12) gives length 20 and 24 bytes in all. Payloads must stay at
// 65527 bytes or fewer, or the length no longer fits its two bytes.
std::string chunk(char type, const std::string& payload)
{
    size_t length = payload.size() + 8;
    std::string out = { '$', type, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8) };
    // The explicit count keeps the zero bytes, at which a plain literal would end.
    out += std::string("\x01\x00\x00\x00\x00\x0C", 6); // sequence, unknown
    out += { static_cast<char>(length & 0xFF), static_cast<char>(length >> 8) };
    return out + payload;
}

// `bytes` little-endian bytes of `value`; those past its eight are zero.
std::string le(uint64_t value, int bytes)
{
    std::string out;
    // Shifting a 64-bit value by 64 or more is undefined, and asfHeader asks for 40 bytes at once
    // to fill five empty fields.
    for (int i = 0; i < bytes; ++i)
        out.push_back(i < 8 ? static_cast<char>(value >> (8 * i)) : '\0');
    return out;
}

// A header object list with a file properties object of this preroll, packet sizes and
// maximum bitrate.
std::string asfHeader(uint64_t preroll, uint32_t minimum, uint32_t maximum, uint32_t bitrate = 96000)
{
    const std::string guid("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
    // The object is 104 bytes, as its size field says: 16 GUID, 8 size, 16 filler, 40 zero, 8
    // preroll, then four 4-byte fields. After the 30 filler bytes the preroll starts at 110, the
    // packet sizes at 122 and 126, the bitrate at 130.
    std::string properties = guid + le(104, 8) + std::string(16, '\x11') + le(0, 8 * 5) + le(preroll, 8)
        + le(1, 4) + le(minimum, 4) + le(maximum, 4) + le(bitrate, 4);
    return std::string(30, '\x22') + properties + std::string(20, '\x33');
}

TEST(MediaMmshProtocol, ChunksSplitAnywhereComeOutWholeAndInOrder)
{
    // The closing chunk is four bytes with no body, although its length says 8: the end must be
    // reported without waiting for the rest.
    const std::string stream = chunk('H', "header bytes") + chunk('D', std::string(300, 'a'))
        + chunk('D', std::string(5, 'b')) + std::string("$E\x08\x00", 4);
    // Single bytes split every field, 7 cuts across chunk borders, and the whole stream puts four
    // chunks into one feed.
    for (size_t piece : { size_t { 1 }, size_t { 7 }, stream.size() }) {
        SCOPED_TRACE(piece);
        plat::MmshChunkReader reader;
        std::vector<std::pair<Kind, std::string>> out;
        for (size_t at = 0; at < stream.size(); at += piece) {
            reader.feed(std::string_view(stream).substr(at, piece));
            std::string payload;
            // One feed can complete several chunks, so the reader is drained until it has none
            // left.
            for (Kind kind; (kind = reader.next(payload)) != Kind::None;) {
                out.emplace_back(kind, kind == Kind::End ? "" : payload);
                if (kind == Kind::End)
                    break;
            }
            // The break above leaves only the draining loop; this one stops the feeding too.
            if (!out.empty() && out.back().first == Kind::End)
                break;
        }
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[0], std::make_pair(Kind::Header, std::string("header bytes")));
        EXPECT_EQ(out[1], std::make_pair(Kind::Data, std::string(300, 'a')));
        EXPECT_EQ(out[2], std::make_pair(Kind::Data, std::string(5, 'b')));
        EXPECT_EQ(out[3].first, Kind::End);
    }
}

TEST(MediaMmshProtocol, FramingThatIsNoMmshIsBroken)
{
    struct Case {
        const char* name;
        std::string bytes;
        Kind kind;
    };
    // The stream change also has a length below 8, yet it is an end, not broken framing. The last
    // case holds 10 of its chunk's 18 bytes.
    const Case cases[] = {
        { "an HTML page", "<html><body>", Kind::Broken },
        { "an unknown chunk type", std::string("$Z\x08\x00xxxxxxxx", 12), Kind::Broken },
        { "a length shorter than its own fields", std::string("$D\x04\x00xxxx", 8), Kind::Broken },
        { "a stream change ends it", std::string("$C\x04\x00", 4), Kind::End },
        { "a chunk not whole yet", chunk('D', "abcdef").substr(0, 10), Kind::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::MmshChunkReader reader;
        reader.feed(c.bytes);
        std::string payload;
        EXPECT_EQ(reader.next(payload), c.kind);
    }
}

TEST(MediaMmshProtocol, HeaderLosesItsPrerollAndNamesItsPacketSize)
{
    std::string header = asfHeader(3100, 4096, 4096);
    const std::string before = header;
    EXPECT_EQ(plat::prepareAsfHeader(header), 4096u);
    ASSERT_EQ(header.size(), before.size());
    size_t preroll = 30 + 24 + 16 + 40;
    EXPECT_EQ(header.substr(preroll, 8), std::string(8, '\0'));
    EXPECT_EQ(header.substr(0, preroll), before.substr(0, preroll)) << "nothing else changed";
    EXPECT_EQ(header.substr(preroll + 8), before.substr(preroll + 8));

    std::string varying = asfHeader(3100, 1024, 4096);
    EXPECT_EQ(plat::prepareAsfHeader(varying), 0u) << "packets of no one size are not padded";
    std::string none = std::string(200, 'x');
    EXPECT_EQ(plat::prepareAsfHeader(none), 0u);
    EXPECT_EQ(none, std::string(200, 'x'));
    // Cut at byte 120, the preroll is whole but the packet sizes are gone.
    std::string cut = asfHeader(3100, 4096, 4096).substr(0, 30 + 90);
    EXPECT_EQ(plat::prepareAsfHeader(cut), 0u) << "a header cut short";
}

TEST(MediaMmshProtocol, APacketsAudioIsItsSizeOverTheBitrate)
{
    EXPECT_EQ(plat::asfMaxBitrate(asfHeader(0, 4096, 4096, 32000)), 32000u);
    // The cut falls at byte 130, right after the packet sizes and just where the bitrate would
    // begin.
    EXPECT_EQ(plat::asfMaxBitrate(asfHeader(0, 4096, 4096).substr(0, 30 + 24 + 16 + 40 + 20)), 0u)
        << "a header cut before the bitrate";
    EXPECT_EQ(plat::asfMaxBitrate(std::string(200, 'x')), 0u);
    struct Case {
        const char* name;
        uint32_t packetSize;
        uint32_t bitrate;
        uint32_t milliseconds;
    };
    // Bits over bitrate, rounded up: 4096 * 8 * 1000 / 96000 is 341.3, so 342, while 32000 gives
    // exactly 1024.
    const Case cases[] = {
        { "96 kbit/s in 4 KiB packets", 4096, 96000, 342 },
        { "32 kbit/s in 4 KiB packets: a second each", 4096, 32000, 1024 },
        { "no bitrate: unknown", 4096, 0, 0 },
        { "no packet size: unknown", 0, 96000, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::asfPacketMilliseconds(c.packetSize, c.bitrate), c.milliseconds);
    }
}

} // namespace
