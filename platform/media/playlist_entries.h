// The entries of a playlist a server sent (.m3u as a plain list, .pls, .asx), read by
// our own small parser so that a long list never costs more than the entries that can
// still be tried: the entries past that are never built. Each entry is made
// absolute against the playlist's final address and kept only when it passes checkUrl,
// so no entry can name a local file, a device or another scheme. Pure functions; the
// HTTP reader calls them on its thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The longest playlist body read; a longer one is refused, never cut.
constexpr size_t maxPlaylistBytes = 256 * 1024;
// The longest entry line taken; a longer one is skipped.
constexpr size_t maxPlaylistEntryBytes = 4096;

// Hls is a media playlist of segments (#EXT-X- tags), not a list of stations.
enum class PlaylistKind { None, M3u, Pls, Asx, Hls };

// What the Content-Type (lower case, no parameters) or the address's extension say
// the answer is; None when neither names a playlist we read.
PlaylistKind playlistHint(std::string_view contentType, std::string_view url);

// Whether the bytes hold no control byte but tab, CR and LF: a playlist or a page,
// not audio.
bool looksLikeText(std::string_view bytes);

// Whether the bytes, after a UTF-8 byte-order mark, are all printable ASCII, tab, CR or
// LF: a manifest, a page or a list, never the start of an audio stream (16 bytes taken
// from the middle of MPEG audio are that once in about seven million starts).
bool isPlainText(std::string_view bytes);

// What the body is, by its first bytes (after a byte-order mark and blanks), else by
// `hint` when the bytes look like text: "[playlist]" is Pls, an "<asx" element Asx,
// any #EXT-X- tag Hls, "#EXTM3U" or an address on the first line M3u; other markup
// (XSPF, HTML) and binary bytes are None.
PlaylistKind sniffPlaylist(std::string_view body, PlaylistKind hint);

// At most `maxEntries` usable entries of a body of `kind` (M3u, Pls or Asx; none for
// the others), in order, absolute, each one passing checkUrl. `base` is the address
// the body was finally read from.
std::vector<std::string> playlistEntries(
    PlaylistKind kind, std::string_view body, std::string_view base, size_t maxEntries);

} // namespace plat
