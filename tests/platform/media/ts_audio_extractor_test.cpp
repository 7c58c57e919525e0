// The audio of an MPEG-TS as HLS segments carry it: the program map's first audio
// stream, its PES payloads joined, whatever the split of the bytes fed.
#include "platform/media/stream/ts_audio_extractor.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using plat::TsAudioExtractor;

// One 188-byte packet of `pid` with `payload` (padded by an adaptation field).
std::string packet(int pid, bool unitStart, const std::string& payload)
{
    std::string p;
    p += '\x47';
    p += static_cast<char>((unitStart ? 0x40 : 0) | ((pid >> 8) & 0x1f));
    p += static_cast<char>(pid & 0xff);
    const size_t room = 184;
    if (payload.size() < room) {
        const size_t stuffing = room - payload.size() - 1; // adaptation field's length byte
        p += '\x30';
        p += static_cast<char>(stuffing);
        if (stuffing > 0)
            p += '\x00' + std::string(stuffing - 1, '\xff');
    } else {
        p += '\x10';
    }
    p += payload.substr(0, room);
    return p;
}

// A PSI section after its pointer field, with a dummy CRC.
std::string section(uint8_t table, const std::string& body)
{
    const size_t length = 5 + body.size() + 4;
    std::string s;
    s += '\x00'; // pointer field
    s += static_cast<char>(table);
    s += static_cast<char>(0xb0 | ((length >> 8) & 0x0f));
    s += static_cast<char>(length & 0xff);
    s += std::string("\x00\x01\xc1\x00\x00", 5) + body + std::string(4, '\x00');
    return s;
}

std::string pat(int pmtPid)
{
    return packet(0, true,
        section(0x00,
            std::string("\x00\x01", 2) + static_cast<char>(0xe0 | (pmtPid >> 8))
                + static_cast<char>(pmtPid)));
}

// A program map of (stream type, pid) pairs.
std::string pmt(int pmtPid, const std::vector<std::pair<uint8_t, int>>& streams)
{
    std::string body = std::string("\xe1\x00\xf0\x00", 4); // PCR pid 256, no program info
    for (auto [type, pid] : streams) {
        body += static_cast<char>(type);
        body += static_cast<char>(0xe0 | (pid >> 8));
        body += static_cast<char>(pid);
        body += std::string("\xf0\x00", 2);
    }
    return packet(pmtPid, true, section(0x02, body));
}

// A PES of `es` on `pid`, over as many packets as it takes.
std::string pes(int pid, const std::string& es)
{
    std::string first
        = std::string("\x00\x00\x01\xc0\x00\x00\x80\x80\x05", 9) + std::string("\x21\x00\x01\x00\x01", 5);
    std::string all = first + es;
    std::string out;
    for (size_t at = 0; at < all.size(); at += 184)
        out += packet(pid, at == 0, all.substr(at, 184));
    return out;
}

std::string extract(const std::string& ts, size_t split, const char** demux = nullptr)
{
    TsAudioExtractor extractor;
    std::string out;
    for (size_t at = 0; at < ts.size(); at += split)
        extractor.feed(std::string_view(ts).substr(at, split), out);
    if (demux)
        *demux = extractor.demux();
    return out;
}

TEST(MediaTsAudioExtractor, TheProgramMapsAudioComesOutWholeWhateverTheSplit)
{
    std::string es1(400, 'a'), es2(50, 'b');
    es1[0] = '\xff'; // an ADTS frame would start so; the bytes are passed as they are
    const std::string ts = pat(4096) + pmt(4096, { { 0x1b, 300 }, { 0x0f, 256 } })
        + pes(300, std::string(500, 'v')) + pes(256, es1) + packet(17, true, std::string(20, 's'))
        + pes(256, es2);
    for (size_t split : { size_t(1), size_t(7), size_t(188), size_t(1000), ts.size() }) {
        SCOPED_TRACE(split);
        const char* demux = nullptr;
        EXPECT_EQ(extract(ts, split, &demux), es1 + es2);
        EXPECT_STREQ(demux, "aac");
    }
}

TEST(MediaTsAudioExtractor, WhatItNamesAndWhatItDrops)
{
    struct Case {
        const char* name;
        std::string ts;
        const char* demux;
        std::string audio;
    };
    const Case cases[] = {
        { "MPEG audio", pat(4096) + pmt(4096, { { 0x03, 257 } }) + pes(257, "mp3"), "mpga", "mp3" },
        { "no audio in the map", pat(4096) + pmt(4096, { { 0x1b, 256 } }) + pes(256, "video"), nullptr, "" },
        { "audio before its map is dropped",
            pat(4096) + pes(256, "early") + pmt(4096, { { 0x0f, 256 } }) + pes(256, "late"), "aac", "late" },
        { "no program table", pmt(4096, { { 0x0f, 256 } }) + pes(256, "x"), nullptr, "" },
        { "bytes out of step are dropped",
            pat(4096) + pmt(4096, { { 0x0f, 256 } }) + std::string(188, 'z') + pes(256, "ok"), "aac", "ok" },
        { "a map whose length says more than it holds",
            pat(4096) + packet(4096, true, std::string("\x00\x02\xbf\xff", 4)), nullptr, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* demux = nullptr;
        EXPECT_EQ(extract(c.ts, 188, &demux), c.audio);
        if (c.demux)
            EXPECT_STREQ(demux, c.demux);
        else
            EXPECT_EQ(demux, nullptr);
    }
}

} // namespace
