// Stream addresses as the media player sees them: what is handed to the engine after
// the Windows URL parser's clean-up (url() keeps what was written), whether it can be
// opened at all, and the addresses tried in turn for one URL (MMS protocol rollover).
// Pure functions; the player and our readers call them on their own threads.
#pragma once

#include "platform/media/play_state_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class UrlScheme { Mms, Mmsh, Mmst, Mmsu, Http, Https, Rtsp, Other };

struct UrlParts {
    UrlScheme scheme = UrlScheme::Other;
    std::string schemeText; // lower case, without "://"
    std::string authority; // [user@]host[:port], as written
    std::string host;
    int32_t port = -1; // -1 when the URL names none
    std::string rest; // path, query and fragment, from the first '/', '?' or '#'
};

// The text helpers of addresses and of the answers of stations' servers: a blank is
// a space, tab, CR, LF, FF or VT; lower case is ASCII's.
bool isBlank(char c);
std::string_view trimmed(std::string_view text);
std::string lowered(std::string_view text);

// Blanks (space, tab, CR, LF, FF, VT) around the address trimmed, then a leading
// "URL:" (any case) and the blanks after it removed; everything else as written.
std::string engineUrl(std::string_view written);

// Splits an engine URL. Returns Opening when it can be handed to the engine, else
// the failure it gives at once: EmptyUrl, MalformedUrl (no "scheme://", an empty
// host, blanks or control bytes in the host part, a bad port) or UnsupportedScheme
// (anything but mms, mmsh, mmst, mmsu, http, https and rtsp).
EngineCondition checkUrl(std::string_view url, UrlParts& parts);

// The addresses to try for one usable URL, in order: an mms:// URL becomes mmsh://,
// then mmst://, then mmsu:// with the same host, port and path, because mms:// does
// not say which transport the server speaks and no reader falls back from one to
// another itself (nothing reads mmsu://: that attempt fails at once); any other URL is
// tried as it is.
std::vector<std::string> protocolRollover(std::string_view url);

// The absolute address a reference in a server's answer names (a Location field, a
// playlist entry), relative to the address `base` was split from; empty when it is
// blank. The result is not checked: it still has to pass checkUrl.
std::string resolveLocation(const UrlParts& base, std::string_view location);

} // namespace plat
