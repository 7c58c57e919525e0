// The audio elementary stream of an MPEG-TS, for HLS segments: the first audio stream the
// program map names (ADTS AAC or MPEG audio), its PES payloads joined, everything else
// dropped. The decoder then reads plain ADTS or MPEG audio with its own demuxer: one
// stream from its first frame, no program tables to wait for and no PCR or timestamps
// to jump where a segment or a discontinuity begins. Pure; fed in any split by
// HlsSource on its thread, unit-tested on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

class TsAudioExtractor {
public:
    // Appends to `out` the audio bytes that `bytes` completes; keeps a partial packet.
    void feed(std::string_view bytes, std::string& out);
    // "aac" or "mpga" once the program map named an audio stream; null before, and for a
    // stream with none.
    const char* demux() const { return m_demux; }

private:
    void packet(const uint8_t* p, std::string& out);
    void programs(const uint8_t* section, size_t size);
    void programMap(const uint8_t* section, size_t size);

    std::string m_partial; // fewer than 188 bytes of the next packet
    int32_t m_pmtPid = -1;
    int32_t m_audioPid = -1;
    const char* m_demux = nullptr;
};

} // namespace plat
