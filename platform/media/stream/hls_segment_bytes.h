// The byte rules of HLS segments the HLS reader decides by: which libVLC
// demultiplexer reads them (MPEG-TS, ADTS AAC, MPEG audio) and the ID3 tags packed
// audio segments start with, which it cuts out. Pure functions, called by HlsSource on
// its thread; unit-tested on their own.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

// libVLC's demultiplexer for the first bytes of a segment (its ID3 tags cut out), by
// their sync bytes, else by the address's extension; null for anything else, which is
// not played: libVLC is never left to probe what a server sent (its probing takes a
// playlist too, and its HLS access fetches whatever that names).
const char* hlsSegmentDemux(std::string_view firstBytes, std::string_view uri);

// The size of an ID3v2 tag at the start of `bytes` (header, frames and footer); 0 when
// they start with none, -1 when more bytes are needed to tell.
int64_t id3TagSize(std::string_view bytes);

} // namespace plat
