// The reserved hosts of the catalogue's addresses; see reserved_address.h.
#include "app/reserved_address.h"

#include "platform/media/media_url.h"

#include <array>
#include <string>

namespace {

// Decides from the host alone whether an address is reserved. The address goes through the
// player's own URL reading, the host is lowercased, and then it is compared with the reserved
// names and networks; an address the player's check refuses counts as not reserved.
bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isReservedName(std::string_view host)
{
    // A fully qualified name may end in a dot.
    if (!host.empty() && host.back() == '.')
        host.remove_suffix(1);
    for (std::string_view domain : { std::string_view("example"), std::string_view("invalid") }) {
        // The dot belongs to the suffix: "radio.example" matches, "myexample" does not.
        if (host == domain || endsWith(host, "." + std::string(domain)))
            return true;
    }
    return false;
}

bool isDocumentationNetwork(std::string_view host)
{
    constexpr std::array<std::string_view, 3> networks { "192.0.2.", "198.51.100.", "203.0.113." };
    for (std::string_view network : networks) {
        if (host.substr(0, network.size()) != network)
            continue;
        std::string_view last = host.substr(network.size());
        if (last.empty() || last.size() > 3)
            return false;
        int value = 0;
        for (char c : last) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        return value <= 255;
    }
    return false;
}

} // namespace

bool isReservedStationAddress(std::string_view url)
{
    plat::UrlParts parts;
    if (plat::checkUrl(plat::engineUrl(url), parts) != plat::EngineCondition::Opening)
        return false;
    const std::string host = plat::lowered(parts.host);
    return isReservedName(host) || isDocumentationNetwork(host);
}
