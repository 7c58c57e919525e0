// The records the station directory client hands to the application: one station as
// the directory lists it (texts already cleaned, see directory_text.h), the failures a
// request can end in, and the result of one request. Plain values, copied freely.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct DirectoryStation {
    std::string stationUuid; // 36 characters, lower-case hex and dashes; empty when the answer had none
    std::string name; // GBK, no control characters, bounded
    std::string url; // as the directory gave it; its scheme is one the player opens
    std::string codec; // ASCII letters, digits and + - . only ("MP3", "AAC+")
    int32_t bitrate = 0; // kbit/s, 0 when unknown
    std::string countryCode; // two upper-case letters, or empty
    int32_t votes = 0;
    int32_t clickCount = 0;
    bool lastCheckOk = false; // the directory's own check last reached the stream
};

// Why a request gave nothing. The values travel as the lParam of the result message.
enum class DirectoryFailure : int32_t {
    None = 0,
    NoNetwork = 1, // the name does not resolve, nothing accepts the connection
    Timeout = 2, // a server accepted and then stalled past the bound
    HttpError = 3, // an answer with a 4xx or 5xx status (DirectoryResult::httpStatus)
    Malformed = 4, // not the JSON the directory documents
    TooLarge = 5, // the answer passed the size cap
    NoMatch = 6, // a well-formed answer without a usable station
    Insecure = 7, // the TLS handshake or the certificate was refused, or a redirect left HTTPS
};

enum class DirectoryRequestKind : int32_t { Search = 1, Click = 2 };

struct DirectoryResult {
    uint32_t requestId = 0;
    DirectoryRequestKind kind = DirectoryRequestKind::Search;
    DirectoryFailure failure = DirectoryFailure::None;
    int32_t httpStatus = 0; // of the last answer, 0 when none came
    // Search: the stations, best voted first. Click: the clicked station as the
    // directory names it now (its uuid, name and current url), when it answered.
    std::vector<DirectoryStation> stations;
    // Search: the 1-based position in `stations` of the best match for the searched
    // name (directory_match.h), 0 when none fits.
    int32_t bestMatch = 0;
};

} // namespace plat
