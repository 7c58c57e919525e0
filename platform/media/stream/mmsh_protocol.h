// The bytes of MMS over HTTP as our HTTP reader reads them, so that the decoder gets a
// plain ASF stream through its pipe: the framing of the play answer's chunks ($H
// header, $D data, $E end, $C change), data packets padded to the header's packet
// size, and the header's preroll set to zero (the stream's times start at its first
// packet: a live server never sends faster than real time, so nothing is gained by
// holding the start back by the preroll, two seconds and more). Pure functions and a
// bounded parser, called on the reader's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The play request's Pragma lines (the first answer, asked with the describe request,
// only names the stream).
std::string mmshPlayPragmas();

// Sets the preroll of the ASF header's file properties to zero and returns the packet
// size it names; 0 (header untouched) when `header` holds no file properties object.
uint32_t prepareAsfHeader(std::string& header);

// The maximum bitrate (bit/s) the header's file properties name; 0 when it names none.
uint32_t asfMaxBitrate(std::string_view header);

// How much audio one data packet holds at most (its size over the bitrate), in
// milliseconds rounded up; 0 when either is unknown.
uint32_t asfPacketMilliseconds(uint32_t packetSize, uint32_t bitrate);

class MmshChunkReader {
public:
    enum class Kind { None, Header, Data, End, Broken };
    // Appends what arrived; bytes beyond one chunk stay for the next call of next().
    void feed(std::string_view bytes);
    // The next whole chunk: its kind and payload (Header, Data), None when more bytes
    // are needed, End at $E or $C, Broken when the framing is not MMSH.
    Kind next(std::string& payload);

private:
    std::string m_pending;
};

} // namespace plat
