// The reserved-host rule: documentation names and networks, the way the player reads
// an address, and every built-in station (all of them sit on reserved hosts).
#include "app/catalogue.h"
#include "app/globals.h"
#include "app/reserved_address.h"
#include "platform/media/media_url.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ReservedAddress, DocumentationHostsAndOthers)
{
    const struct Case {
        const char* url;
        bool reserved;
    } cases[] = {
        { "mms://live.cnr.example/zgzs64", true },
        { "http://cnrfm.invalid:8000/szzs", true },
        { "http://LIVE.CNR.EXAMPLE./x", true },
        { "rtsp://example/x", true },
        { "  URL:mms://192.0.2.21/cnryl ", true },
        { "http://198.51.100.171:8080/live.m3u", true },
        { "mmsh://203.0.113.255/a", true },
        { "http://user@203.0.113.7/a", true },
        { "http://example.com/stream", false },
        { "http://notexample/stream", false },
        { "http://myexample.org.example.net/x", false },
        { "http://192.0.2.256/a", false },
        { "http://192.0.20.1/a", false },
        { "http://1192.0.2.1/a", false },
        { "http://radio.invalid.cn/a", false },
        { "file:///etc/passwd", false },
        { "", false },
        { "not an address", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isReservedStationAddress(c.url), c.reserved);
    }
}

// The catalogue's few malformed addresses (a blank after "mms://", one slash) fail at
// once as they always did; every other one is on a reserved host.
TEST(ReservedAddress, EveryWellFormedBuiltInStationIsOnAReservedHost)
{
    initGlobals();
    loadRegions();
    loadStations();
    std::vector<int32_t> malformed;
    int32_t position = 0;
    for (const StationRecord& station : globals().stationTable) {
        ++position;
        plat::UrlParts parts;
        if (plat::checkUrl(plat::engineUrl(station.url), parts) != plat::EngineCondition::Opening) {
            malformed.push_back(position);
            continue;
        }
        SCOPED_TRACE(std::to_string(position) + " " + station.url);
        EXPECT_TRUE(isReservedStationAddress(station.url));
    }
    EXPECT_EQ(malformed, (std::vector<int32_t> { 120, 413, 727 }));
    releaseGlobals();
}

} // namespace
