// Stream address clean-up, checks and protocol rollover; see media_url.h.
#include "platform/media/media_url.h"

#include <cctype>

namespace plat {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

namespace {

UrlScheme schemeFor(const std::string& scheme)
{
    struct Known {
        const char* name;
        UrlScheme scheme;
    };
    static const Known known[] = {
        { "mms", UrlScheme::Mms },
        { "mmsh", UrlScheme::Mmsh },
        { "mmst", UrlScheme::Mmst },
        { "mmsu", UrlScheme::Mmsu },
        { "http", UrlScheme::Http },
        { "https", UrlScheme::Https },
        { "rtsp", UrlScheme::Rtsp },
    };
    for (const Known& k : known)
        if (scheme == k.name)
            return k.scheme;
    return UrlScheme::Other;
}

bool validSchemeText(std::string_view scheme)
{
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0])))
        return false;
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

// Splits host[:port] (a bracketed IPv6 host keeps its brackets). False when the
// port is present but not a number from 1 to 65535.
bool splitHostPort(std::string_view hostPort, std::string& host, int32_t& port)
{
    size_t colon = std::string_view::npos;
    if (!hostPort.empty() && hostPort.front() == '[') {
        size_t close = hostPort.find(']');
        if (close == std::string_view::npos)
            return false;
        if (close + 1 < hostPort.size()) {
            if (hostPort[close + 1] != ':')
                return false;
            colon = close + 1;
        }
    } else {
        colon = hostPort.rfind(':');
    }
    port = -1;
    if (colon == std::string_view::npos) {
        host = std::string(hostPort);
        return true;
    }
    host = std::string(hostPort.substr(0, colon));
    std::string_view digits = hostPort.substr(colon + 1);
    if (digits.empty() || digits.size() > 5)
        return false;
    int32_t value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

} // namespace

std::string engineUrl(std::string_view written)
{
    std::string_view url = trimmed(written);
    if (url.size() >= 4 && lowered(url.substr(0, 4)) == "url:")
        url = trimmed(url.substr(4));
    return std::string(url);
}

EngineCondition checkUrl(std::string_view url, UrlParts& parts)
{
    parts = UrlParts {};
    if (url.empty())
        return EngineCondition::EmptyUrl;
    size_t separator = url.find("://");
    if (separator == std::string_view::npos || !validSchemeText(url.substr(0, separator)))
        return EngineCondition::MalformedUrl;
    parts.schemeText = lowered(url.substr(0, separator));
    parts.scheme = schemeFor(parts.schemeText);

    std::string_view afterScheme = url.substr(separator + 3);
    size_t authorityEnd = afterScheme.find_first_of("/?#");
    std::string_view authority = afterScheme.substr(0, authorityEnd);
    parts.rest = authorityEnd == std::string_view::npos ? std::string()
                                                        : std::string(afterScheme.substr(authorityEnd));
    parts.authority = std::string(authority);
    for (char c : authority)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return EngineCondition::MalformedUrl;
    size_t at = authority.rfind('@');
    std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (!splitHostPort(hostPort, parts.host, parts.port) || parts.host.empty() || parts.host == "[]")
        return EngineCondition::MalformedUrl;
    if (parts.scheme == UrlScheme::Other)
        return EngineCondition::UnsupportedScheme;
    return EngineCondition::Opening;
}

std::vector<std::string> protocolRollover(std::string_view url)
{
    UrlParts parts;
    if (checkUrl(url, parts) != EngineCondition::Opening)
        return {};
    if (parts.scheme != UrlScheme::Mms)
        return { std::string(url) };
    std::string tail = parts.authority + parts.rest;
    return { "mmsh://" + tail, "mmst://" + tail, "mmsu://" + tail };
}

std::string resolveLocation(const UrlParts& base, std::string_view location)
{
    location = trimmed(location);
    if (location.empty())
        return {};
    // "scheme:..." names its own scheme, good or bad: checkUrl decides.
    size_t colon = location.find(':');
    if (colon != std::string_view::npos && colon < location.find_first_of("/?#")
        && validSchemeText(location.substr(0, colon)))
        return std::string(location);
    if (location.substr(0, 2) == "//")
        return base.schemeText + ":" + std::string(location);
    std::string origin = base.schemeText + "://" + base.authority;
    if (location.front() == '/')
        return origin + std::string(location);
    std::string path = base.rest.substr(0, base.rest.find_first_of("?#"));
    size_t slash = path.rfind('/');
    path = slash == std::string::npos ? "/" : path.substr(0, slash + 1);
    return origin + path + std::string(location);
}

} // namespace plat
