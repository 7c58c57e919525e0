// The head of our readers' requests; see http_request.h.
#include "platform/media/stream/http_request.h"

#include <cstdint>
#include <string_view>

namespace plat {

namespace {

// The request path of a split URL: its path and query, without the fragment.
std::string requestPath(const UrlParts& parts)
{
    // Without a '#' find gives npos and the whole rest is kept. A rest of "?a=1" becomes "/?a=1"
    // below, and an empty one "/".
    std::string path = parts.rest.substr(0, parts.rest.find('#'));
    if (path.empty() || path.front() != '/')
        path = "/" + path;
    return path;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting this bit folds upper case letters to lower case, so 'F' and 'f' both give 15.
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "user:password" of the address, its %XX escapes undone, in Base64.
std::string basicCredentials(std::string_view userInfo)
{
    std::string plain;
    for (size_t i = 0; i < userInfo.size(); ++i) {
        // An escape is undone only when two hex digits follow; otherwise the '%' is copied as it
        // is. "%3A" gives 3 * 16 + 10 = 58, a colon.
        if (userInfo[i] == '%' && i + 2 < userInfo.size() && hexValue(userInfo[i + 1]) >= 0
            && hexValue(userInfo[i + 2]) >= 0) {
            plain.push_back(static_cast<char>(hexValue(userInfo[i + 1]) * 16 + hexValue(userInfo[i + 2])));
            i += 2;
        } else {
            plain.push_back(userInfo[i]);
        }
    }
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes become four digits, with '=' in place of missing bytes: "a:" gives "YTo=". The
    // unsigned casts stop bytes from 0x80 up from spreading their sign over the group.
    for (size_t i = 0; i < plain.size(); i += 3) {
        uint32_t group = static_cast<unsigned char>(plain[i]) << 16;
        if (i + 1 < plain.size())
            group |= static_cast<unsigned char>(plain[i + 1]) << 8;
        if (i + 2 < plain.size())
            group |= static_cast<unsigned char>(plain[i + 2]);
        out.push_back(digits[(group >> 18) & 63]);
        out.push_back(digits[(group >> 12) & 63]);
        out.push_back(i + 1 < plain.size() ? digits[(group >> 6) & 63] : '=');
        out.push_back(i + 2 < plain.size() ? digits[group & 63] : '=');
    }
    return out;
}

} // namespace

std::string httpRequestHead(const UrlParts& parts)
{
    // The last '@' separates the credentials, so a password may contain one: "u:p@x@host" gives
    // the host "host". A port stays in the Host line.
    size_t at = parts.authority.rfind('@');
    std::string host = at == std::string::npos ? parts.authority : parts.authority.substr(at + 1);
    std::string head = "GET " + requestPath(parts) + " HTTP/1.0\r\nHost: " + host + "\r\n";
    if (at != std::string::npos)
        head += "Authorization: Basic " + basicCredentials(std::string_view(parts.authority).substr(0, at))
            + "\r\n";
    // The closing blank line is not added, so the caller can append headers and must end the head
    // itself.
    return head;
}

bool isHttpRedirect(int status)
{
    // Other 3xx answers, such as 304, do not count as redirects.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Ask only once success and redirects are ruled out: a 200 would also come back as OpenFailed.
EngineCondition httpStatusFailure(int status)
{
    if (status >= 500 && status <= 599)
        return EngineCondition::ServerError;
    if (status >= 400 && status <= 499)
        return EngineCondition::ClientError;
    return EngineCondition::OpenFailed;
}

} // namespace plat
