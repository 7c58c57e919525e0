// The directory's JSON answers over simdjson's DOM, with error codes only; see
// directory_json.h.
#include "platform/net/directory_json.h"

#include "platform/net/directory_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <simdjson.h>

namespace plat {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// Parses `body` into `parser`'s document. Bytes that are not UTF-8 are repaired first:
// the parser refuses the whole answer for one bad byte in one name.
bool parseDocument(simdjson::dom::parser& parser, std::string_view body, element& root)
{
    // get() returns an error code that is zero on success, hence the negation. The DOM keeps its
    // own copy of the strings, so neither `body` nor the local `repaired` has to outlive the
    // parse.
    if (simdjson::validate_utf8(body.data(), body.size())) // the usual case, checked at SIMD speed
        return !parser.parse(body.data(), body.size()).get(root);
    std::string repaired = repairedUtf8(body);
    return !parser.parse(repaired).get(root);
}

// A missing key yields an error code and false; `value` may be read only after true.
bool field(const object& entry, std::string_view key, element& value) { return !entry[key].get(value); }

// The view points into the parser's document, so it must be used or copied while that parser lives
// and before it parses again. A missing field, a null and a non-string all give an empty view.
std::string_view stringField(const object& entry, std::string_view key)
{
    element value;
    std::string_view text;
    if (!field(entry, key, value) || value.get_string().get(text))
        return {};
    return text;
}

int32_t clamped(double value)
{
    // The range is checked before the cast because converting NaN or an out-of-range double to
    // int32_t is undefined. So -5 gives 0, 128.9 gives 128 and 1e12 gives 2147483647.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// A count as a number or as the decimal digits older servers sent; 0 for anything
// else and for negative values.
int32_t countField(const object& entry, std::string_view key)
{
    element value;
    if (!field(entry, key, value))
        return 0;
    int64_t whole = 0;
    uint64_t unsignedWhole = 0;
    double real = 0;
    std::string_view text;
    switch (value.type()) {
    case element_type::INT64:
        return !value.get_int64().get(whole) ? clamped(static_cast<double>(whole)) : 0;
    // simdjson reports an integer as UINT64 only when it is too large for int64_t, so such a count
    // ends at the int32_t maximum.
    case element_type::UINT64:
        return !value.get_uint64().get(unsignedWhole) ? clamped(static_cast<double>(unsignedWhole)) : 0;
    case element_type::DOUBLE:
        return !value.get_double().get(real) ? clamped(real) : 0;
    case element_type::STRING: {
        // Ten digits are enough for the int32_t maximum, and the largest such text, 9999999999,
        // still fits int64_t, so the sum below cannot overflow before it is clamped.
        if (value.get_string().get(text) || text.empty() || text.size() > 10)
            return 0;
        int64_t parsed = 0;
        for (char c : text) {
            // One character that is not a digit, a sign or a space included, makes the whole text
            // count as 0. The cast is needed because isdigit is undefined for negative char
            // values.
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return 0;
            parsed = parsed * 10 + (c - '0');
        }
        return clamped(static_cast<double>(parsed));
    }
    default:
        return 0;
    }
}

// true, a non-zero number, or "1" / "true".
bool flagField(const object& entry, std::string_view key)
{
    element value;
    if (!field(entry, key, value))
        return false;
    bool flag = false;
    std::string_view text;
    switch (value.type()) {
    case element_type::BOOL:
        return !value.get_bool().get(flag) && flag;
    case element_type::STRING:
        return !value.get_string().get(text) && (text == "1" || text == "true");
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
        // Reuses the count reader, so 1 reads as true and 0 as false.
        return countField(entry, key) != 0;
    default:
        return false;
    }
}

bool readStation(const object& entry, DirectoryStation& station)
{
    // The resolved address is preferred, and the plain one is used only when the first is missing
    // or refused by directoryAddress.
    station.url = directoryAddress(stringField(entry, "url_resolved"));
    if (station.url.empty())
        station.url = directoryAddress(stringField(entry, "url"));
    // The address is the one required field. Any other may come out empty, zero or false and the
    // station is still kept.
    if (station.url.empty())
        return false;
    station.stationUuid = directoryUuid(stringField(entry, "stationuuid"));
    station.name = cleanDirectoryText(stringField(entry, "name"));
    station.codec = directoryCodec(stringField(entry, "codec"));
    station.bitrate = countField(entry, "bitrate");
    station.countryCode = directoryCountryCode(stringField(entry, "countrycode"));
    station.votes = countField(entry, "votes");
    station.clickCount = countField(entry, "clickcount");
    station.lastCheckOk = flagField(entry, "lastcheckok");
    return true;
}

} // namespace

// Appends to `stations` without clearing it. `kept` counts only what this call added, so skipped
// entries do not use up the maximum: with 100 allowed and 3 bad entries first, reading goes on to
// the 103rd.
DirectoryFailure parseStations(
    std::string_view body, std::vector<DirectoryStation>& stations, size_t maxStations)
{
    simdjson::dom::parser parser;
    element root;
    simdjson::dom::array entries;
    // On Malformed `stations` is untouched, since nothing is appended before the root is known to
    // be an array.
    if (!parseDocument(parser, body, root) || root.get_array().get(entries))
        return DirectoryFailure::Malformed;
    size_t kept = 0;
    for (element item : entries) {
        if (kept >= maxStations)
            break;
        object entry;
        DirectoryStation station;
        if (item.get_object().get(entry) || !readStation(entry, station))
            continue;
        stations.push_back(std::move(station));
        ++kept;
    }
    return DirectoryFailure::None;
}

// Expects a host already in lower case: an upper-case letter is refused, not converted.
bool isDirectoryHost(std::string_view host, std::string_view suffix)
{
    // The host must be longer than the suffix, so the bare suffix is refused. The length test also
    // comes before the character loop, which then runs over 253 bytes at most.
    if (host.empty() || host.size() > 253 || host.size() <= suffix.size() || !host.ends_with(suffix))
        return false;
    // Starting as if after a dot makes a leading dot fail the same test as two dots in a row, so
    // "a..b" and ".a" are both refused as empty labels.
    char previous = '.';
    for (char c : host) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!allowed || (c == '.' && previous == '.'))
            return false;
        previous = c;
    }
    return host.front() != '-' && host.back() != '.';
}

DirectoryFailure parseServerNames(
    std::string_view body, std::string_view suffix, std::vector<std::string>& names)
{
    simdjson::dom::parser parser;
    element root;
    simdjson::dom::array entries;
    if (!parseDocument(parser, body, root) || root.get_array().get(entries))
        return DirectoryFailure::Malformed;
    for (element item : entries) {
        // Counts the names already in the caller's list too, unlike parseStations, which counts
        // its own additions.
        if (names.size() >= directoryMaxServers)
            break;
        object entry;
        if (item.get_object().get(entry))
            continue;
        std::string_view name = stringField(entry, "name");
        // Checked before the copy, so an overlong text is neither copied nor lower-cased.
        if (name.size() > 253)
            continue;
        std::string host(name);
        std::transform(host.begin(), host.end(), host.begin(),
            [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        // Runs on the lower-cased copy, so names differing only in case pass the host check alike
        // and are kept once. A missing name is an empty host and is refused here.
        if (isDirectoryHost(host, suffix) && std::find(names.begin(), names.end(), host) == names.end())
            names.push_back(std::move(host));
    }
    return DirectoryFailure::None;
}

DirectoryFailure parseClickAnswer(std::string_view body, DirectoryStation& station)
{
    simdjson::dom::parser parser;
    element root;
    object answer;
    if (!parseDocument(parser, body, root) || root.get_object().get(answer))
        return DirectoryFailure::Malformed;
    // A missing "ok" counts as false and so gives NoMatch, with `station` left as the caller
    // passed it.
    if (!flagField(answer, "ok"))
        return DirectoryFailure::NoMatch;
    // Reset first, so fields this answer is not read for, such as votes and codec, hold their
    // defaults and not the caller's earlier values.
    station = DirectoryStation {};
    station.stationUuid = directoryUuid(stringField(answer, "stationuuid"));
    station.name = cleanDirectoryText(stringField(answer, "name"));
    station.url = directoryAddress(stringField(answer, "url"));
    return DirectoryFailure::None;
}

} // namespace plat
