// The byte rules of HLS segments the HLS reader decides by: which demuxer of the
// decoder reads them (MPEG-TS, ADTS AAC, MPEG audio) and the ID3 tags packed
// audio segments start with, which it cuts out. Pure functions, called by HlsSource on
// its thread; unit-tested on their own.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

// The demuxer for the first bytes of a segment (its ID3 tags cut out), by their sync
// bytes, else by the address's extension ("ts", "aac", "mpga"); null for anything else,
// which is not played: the decoder is given the demuxer named here and never probes
// what a server sent.
const char* hlsSegmentDemux(std::string_view firstBytes, std::string_view uri);

// The size of an ID3v2 tag at the start of `bytes` (header, frames and footer); 0 when
// they start with none, -1 when more bytes are needed to tell.
int64_t id3TagSize(std::string_view bytes);

} // namespace plat
