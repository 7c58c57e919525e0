// Stations from outside the catalogue; see outside_station.h.
#include "app/outside_station.h"

#include "platform/media/media_url.h"

#include <algorithm>
#include <array>

namespace {

// The schemes a user may type: the player's own, mmst and mmsu being what mms becomes.
bool typedSchemeAllowed(plat::UrlScheme scheme)
{
    constexpr std::array<plat::UrlScheme, 5> allowed { plat::UrlScheme::Http, plat::UrlScheme::Https,
        plat::UrlScheme::Mms, plat::UrlScheme::Mmsh, plat::UrlScheme::Rtsp };
    for (plat::UrlScheme each : allowed) {
        if (scheme == each)
            return true;
    }
    return false;
}

} // namespace

OutsideStation outsideStationOf(const plat::DirectoryStation& station)
{
    std::string label = station.countryCode;
    if (!station.codec.empty())
        label += (label.empty() ? "" : " ") + station.codec;
    if (station.bitrate > 0)
        label += (label.empty() ? "" : " ") + std::to_string(station.bitrate) + "k";
    if (label.empty())
        label = "Net";
    // The history files split "name-label" at the label's dash: the label has none.
    std::replace(label.begin(), label.end(), '-', ' ');
    return OutsideStation { station.name, label, station.url, station.stationUuid };
}

OutsideStation typedAddressStation(std::string_view text, bool& isAddress, bool& accepted)
{
    const std::string url = plat::engineUrl(text);
    isAddress = url.find("://") != std::string::npos || plat::lowered(url).rfind("data:", 0) == 0;
    accepted = false;
    plat::UrlParts parts;
    if (!isAddress || plat::checkUrl(url, parts) != plat::EngineCondition::Opening
        || !typedSchemeAllowed(parts.scheme))
        return {};
    accepted = true;
    return OutsideStation { parts.host, "URL", url, "" };
}
