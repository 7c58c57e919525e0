// The audio elementary stream of an MPEG-TS, for HLS segments: the first audio stream the
// program map names (ADTS AAC or MPEG audio), its PES payloads joined, everything else
// dropped. libVLC then reads plain ADTS or MPEG audio, timed by its samples: its TS
// demultiplexer, fed from a pipe, starts the clock on the PCR, which HLS muxers set
// ahead of the audio (0.7 s for FFmpeg's), and heard that as a gap of ~0.37 s soon after
// the start. Pure; fed in any split by HlsSource on its thread, unit-tested on its own.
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
