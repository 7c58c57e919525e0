// The HLS reader's byte rules: the demultiplexer a segment's first bytes (or, failing
// them, its address) call for, and the ID3 tags of packed audio, whole, cut short,
// with a footer, or with a size that is no synchsafe number.
#include "platform/media/stream/hls_segment_bytes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

TEST(MediaHlsSegmentBytes, Demultiplexers)
{
    // One full packet of 188 bytes, 4 of header and 184 of filler, and then the start of the next.
    // The second 0x47 at offset 188 is what confirms the format.
    std::string ts = "\x47\x40\x11\x10"s + std::string(184, '\xFF') + "\x47\x01"s;
    struct Case {
        const char* name;
        std::string bytes;
        const char* uri;
        const char* demux; // null: not played
    };
    // The second row has 0x47 at offset 0 but 'y' at 188, so it is not taken for MPEG-TS. Bytes
    // that are recognised decide by themselves; only failing that is the address's extension read,
    // without its query or fragment and in either case, as in seg12.TS?k=1.
    const Case cases[] = {
        { "MPEG-TS packets", ts, "http://h/seg.bin", "ts" },
        { "a 0x47 that is no packet start", "\x47"s + std::string(187, 'x') + "y", "http://h/a", nullptr },
        { "ADTS", "\xFF\xF1\x50\x80"s, "http://h/seg", "aac" },
        { "MPEG audio", "\xFF\xFB\x90\x64"s, "http://h/seg", "mpga" },
        { "unknown bytes, .ts address", "abc", "http://h/seg12.TS?k=1", "ts" },
        { "unknown bytes, .aac address", "abc", "http://h/a.aac#x", "aac" },
        { "unknown bytes, .mp3 address", "", "http://h/a.mp3", "mpga" },
        { "unknown bytes and address", "abc", "http://h/a.m4s", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* demux = plat::hlsSegmentDemux(c.bytes, c.uri);
        // Null is turned into an empty string first, since comparing the pointers would compare
        // addresses and a std::string cannot be built from null.
        EXPECT_EQ(demux ? std::string(demux) : "", c.demux ? std::string(c.demux) : "");
    }
}

TEST(MediaHlsSegmentBytes, Id3Tags)
{
    // The size is that of the whole tag with its 10-byte header. 0 means the bytes are no tag, and
    // -1 that more are needed to tell.
    struct Case {
        const char* name;
        std::string bytes;
        int64_t size;
    };
    // A synchsafe size has 7 bits to a byte, so 01 00 is 128 and the tag 138 bytes. The footer
    // flag 0x10 adds 10 more: 10 + 5 + 10 = 25. Only the header is needed, as most rows leave out
    // the frames.
    const Case cases[] = {
        { "a tag of 63 bytes of frames", "ID3\x04\x00\x00\x00\x00\x00\x3F"s + std::string(63, 'f'), 73 },
        { "a synchsafe size over a byte", "ID3\x04\x00\x00\x00\x00\x01\x00"s, 10 + 128 },
        { "a footer", "ID3\x04\x00\x10\x00\x00\x00\x05"s, 25 },
        { "the largest size", "ID3\x04\x00\x00\x7F\x7F\x7F\x7F"s, 10 + 0x0FFFFFFF },
        { "a size that is no synchsafe number", "ID3\x04\x00\x00\x00\x00\x00\x80"s, 0 },
        { "a header cut short", "ID3\x04\x00"s, -1 },
        { "the first bytes of a header", "ID", -1 },
        { "nothing yet", "", -1 },
        { "audio", "\xFF\xF1\x50\x80"s, 0 },
        { "id3 in lower case", "id3\x04\x00\x00\x00\x00\x00\x01"s, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::id3TagSize(c.bytes), c.size);
    }
}

} // namespace
