// The cleaning rules for what the station directory sends: texts become the system's
// GBK without control characters and within a length bound, addresses keep only the
// schemes the player opens, identifiers keep only their documented form. Every field
// of a directory answer passes one of these before it reaches a record. Pure functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// Length bounds, in bytes of the cleaned text: a station name is a line in a list,
// never a paragraph; an address longer than this is not a stream anyone types.
constexpr size_t directoryNameBytes = 160;
constexpr size_t directoryUrlBytes = 2048;
constexpr size_t directoryCodecBytes = 16;

// Bytes that are not UTF-8 (stray bytes, overlong forms, surrogates, cut sequences)
// each become U+FFFD; valid UTF-8 is returned unchanged.
std::string repairedUtf8(std::string_view bytes);

// UTF-8 in, GBK out: control characters (C0, DEL, C1, line and paragraph separators)
// become spaces, invisible format characters (zero-width and bidirectional controls,
// byte order marks) go, runs of spaces become one and the ends are trimmed; a character
// GBK lacks becomes '?'; the result is cut to at most `maxBytes` on a character
// boundary, so it never ends inside a two-byte character.
std::string cleanDirectoryText(std::string_view utf8, size_t maxBytes = directoryNameBytes);

// The address when a station may keep it: blanks around it trimmed, no control byte or
// space inside, at most directoryUrlBytes, and the scheme one of http, https, mms,
// mmsh, mmst, mmsu, rtsp with a host (the media player's own address check). Empty
// when it may not (file:, data:, device schemes, a blank host...).
std::string directoryAddress(std::string_view written);

// The uuid lower-cased when it is 8-4-4-4-12 hex digits, else empty.
std::string directoryUuid(std::string_view written);

// Two ASCII letters upper-cased, else empty.
std::string directoryCountryCode(std::string_view written);

// ASCII letters, digits and + - . up to directoryCodecBytes, else empty.
std::string directoryCodec(std::string_view written);

} // namespace plat
