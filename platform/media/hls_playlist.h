// HLS playlists as a server sends them: a master playlist (variants, audio renditions)
// or a media playlist (target duration, media sequence, segments, end), parsed into
// plain records, and the choices the live reader makes from them. Pure functions,
// called by the HLS reader (stream/hls_source.*) on its thread.
//
// Bounds: a body longer than maxPlaylistBytes is refused whole, never cut; a line
// longer than maxPlaylistEntryBytes is skipped (a segment's line still counts in the
// sequence); at most maxHlsVariants variants and renditions; a live playlist keeps its
// last maxHlsSegments segments, an ended one its first. Every URI is made absolute
// against the playlist's final address and must pass checkUrl as http:// or https://:
// a variant or segment naming anything else (a local file, a device, mms://) is
// dropped, and counted. Segments may be encrypted by AES-128 (#EXT-X-KEY), whose key
// address is checked the same way; any other method refuses the playlist.
//
// The variant played: the lowest audio variant that sounds right first.
//   1. Audio-only variants (CODECS naming audio codecs only), if there are any;
//      else the variants that name an audio rendition group holding a rendition with
//      its own URI, if any; else every variant.
//   2. Among those, the lowest BANDWIDTH at or above hlsBandwidthFloor; if none
//      reaches it, the highest below it.
//   3. A variant of an audio group with renditions of their own plays the group's
//      rendition instead (DEFAULT=YES first, then AUTOSELECT=YES, then the first).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

constexpr size_t maxHlsVariants = 64;
constexpr size_t maxHlsSegments = 4096;
// Below this a variant rarely sounds right (bits per second).
constexpr uint64_t hlsBandwidthFloor = 48000;
// The longest target duration taken (seconds); a longer one is held to it, so a
// reload is never put off longer than this.
constexpr uint32_t maxHlsTargetSeconds = 60;

struct HlsVariant {
    std::string uri; // absolute, checked
    uint64_t bandwidth = 0; // bits per second; 0 when not given
    std::string codecs; // as written, lower case
    std::string audioGroup; // the AUDIO attribute; empty when none
    bool audioOnly = false; // CODECS names audio codecs only
};

struct HlsRendition {
    std::string uri; // absolute, checked; empty: carried inside the variants
    std::string groupId;
    bool isDefault = false;
    bool autoselect = false;
};

struct HlsSegment {
    std::string uri; // absolute, checked
    uint64_t sequence = 0; // its media sequence number
    uint32_t durationMs = 0;
    // AES-128 (CBC, PKCS#7 padding): the key's address (absolute, checked), empty when
    // the segment is not encrypted, and the IV, which without an IV attribute is the
    // sequence number, big-endian.
    std::string keyUri;
    std::array<uint8_t, 16> iv {};
};

enum class HlsParse {
    Ok,
    NotHls, // no #EXTM3U first line
    TooLong, // the body is longer than maxPlaylistBytes
    NoTargetDuration, // a media playlist without a usable #EXT-X-TARGETDURATION
    Encrypted, // encrypted other than by AES-128 with a key at an http(s) address
    Unsupported, // byte ranges or an initialisation section (fragmented MP4)
    Empty, // nothing usable: no variant, or no segment, survived the checks
};

struct HlsPlaylist {
    bool master = false;
    std::vector<HlsVariant> variants; // master
    std::vector<HlsRendition> audioRenditions; // master, TYPE=AUDIO only
    uint32_t targetMs = 0; // media
    uint64_t mediaSequence = 0; // media: the first segment's number
    std::vector<HlsSegment> segments; // media, in order
    bool endList = false; // media: #EXT-X-ENDLIST
    size_t refusedUris = 0; // URIs dropped by the address check
};

// Parses `body`, read from `base` (the final address after redirects). Ok with
// `out` filled, or why the playlist cannot be played.
HlsParse parseHlsPlaylist(std::string_view body, std::string_view base, HlsPlaylist& out);

// The address of the media playlist to play from a master playlist (see the rule
// above); empty when it has no variant.
std::string chooseHlsVariant(const HlsPlaylist& master);

// Whether `codecs` (an RFC 6381 list) names audio codecs only; false when empty.
bool isAudioOnlyCodecs(std::string_view codecs);

// How many segments behind the live edge a live playlist is started: what is already
// published plays at once while the next segments are fetched.
constexpr size_t hlsLiveStartSegments = 3;

// The index in `playlist.segments` of the segment to start with: the first of an
// ended playlist, else hlsLiveStartSegments from the end (the first when shorter).
size_t hlsStartIndex(const HlsPlaylist& playlist);

// The index of the first segment numbered `next` or later; segments.size() when none
// is new. `fellBehind` is set when `next` is older than the playlist's first segment
// (it was dropped before it was fetched).
size_t hlsNextIndex(const HlsPlaylist& playlist, uint64_t next, bool& fellBehind);

} // namespace plat
