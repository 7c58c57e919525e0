// The whole application against the local HTTPS directory and a real local stream:
// a catalogue station on a reserved host found by its name, played from the cache on
// the next start, looked up once more when the cached address no longer connects; the
// search window's results and typed addresses; a directory station kept as a
// favourite over a restart; and every bad answer of the directory ending in its
// status. The real directory client, the real media player (audio into a probe) and
// the application on the headless desktop; see net_e2e_main.cpp for the namespaces.
#include "app/app_windows.h"
#include "app/globals.h"
#include "app/history.h"
#include "app/history_windows.h"
#include "app/station_cache.h"
#include "app/tray_menu.h"
#include "platform/core/window.h"
#include "platform/profile/profile.h"
#include "tests/e2e/appdir/app_instance.h"
#include "tests/e2e/appdir/local_station.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using e2e::AppInstance;
using e2e::DirectoryRoute;
using e2e::localDirectory;

// The station's name as the directory writes it (our narrow literals are GBK).
const std::string stationName = [] {
    std::u8string_view name = u8"中国之声";
    return std::string(name.begin(), name.end());
}();

class AppDirectoryE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(home.path().empty());
        ASSERT_TRUE(station.start(home)) << "the local stream did not start";
    }
    void TearDown() override { app.reset(); }

    // A fresh instance of the application over the same folders.
    void startApp(plat::DirectorySettings settings = {}, const std::string& settingsText = {})
    {
        app.reset();
        app = std::make_unique<AppInstance>(home.path(), settings, settingsText);
        ASSERT_TRUE(app->started());
    }
    void serve(std::vector<DirectoryRoute> routes)
    {
        e2e::serveDirectory(
            ::testing::UnitTest::GetInstance()->current_test_info()->name(), std::move(routes));
    }
    static std::string section()
    {
        return historySection(globals().stationTable.at(e2e::lookedUpStation - 1));
    }

    e2e::TempFolder home;
    e2e::LocalStation station;
    std::unique_ptr<AppInstance> app;
};

TEST_F(AppDirectoryE2e, AReservedStationPlaysTheLocalStreamFoundByNameThenFromTheCache)
{
    serve({ e2e::searchAnswer({ e2e::stationJson("0002", stationName, station.url(), 90) }),
        e2e::clickAnswer("0002", station.url()) });
    startApp();
    app->chooseInChooser(e2e::lookedUpRegion, 2);
    ASSERT_EQ(globals().currentStationIndex, e2e::lookedUpStation);
    EXPECT_EQ(app->statusText(), "正在查找电台地址");
    ASSERT_TRUE(app->waitForAudio(20s)) << "status: " << app->statusText();
    EXPECT_EQ(app->player().url(), station.url());
    // The local station names its track "Tone" a moment after it starts.
    EXPECT_TRUE(app->pumpUntil([this] { return app->statusText() == "中国之声 — Tone"; }, 10s))
        << "status: " << app->statusText();
    EXPECT_EQ(plat::profileSectionNames(recentFile()).back(), section()) << "the catalogue's own section";
    std::optional<CachedStream> cached = cachedStream(section());
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->url, station.url());
    EXPECT_EQ(cached->uuid, e2e::stationUuid("0002"));
    EXPECT_TRUE(app->pumpUntil([] { return e2e::directoryRequests("/json/url/").size() == 1; }, 10s))
        << "the play is reported";
    EXPECT_EQ(e2e::directoryRequests("/json/stations/search").size(), 1u);

    // The next start: the cached address, no search.
    startApp();
    serve({ e2e::clickAnswer("0002", station.url()) });
    app->chooseInChooser(e2e::lookedUpRegion, 2);
    EXPECT_NE(app->statusText(), "正在查找电台地址");
    ASSERT_TRUE(app->waitForAudio(20s)) << "status: " << app->statusText();
    EXPECT_EQ(app->player().url(), station.url());
    EXPECT_TRUE(e2e::directoryRequests("/json/stations/search").empty());
    // Only the play's report reaches the directory.
    EXPECT_TRUE(app->pumpUntil([] { return e2e::directoryRequests("/json/url/").size() == 1; }, 10s));
}

TEST_F(AppDirectoryE2e, ACachedAddressThatNoLongerConnectsIsLookedUpOnceMore)
{
    serve({ e2e::searchAnswer({ e2e::stationJson("0003", stationName, station.url(), 90) }) });
    startApp();
    ASSERT_TRUE(keepStream(section(), CachedStream { station.refusedUrl(), "" }));
    app->chooseInChooser(e2e::lookedUpRegion, 2);
    EXPECT_EQ(app->player().url(), station.refusedUrl());
    ASSERT_TRUE(app->waitForAudio(20s)) << "status: " << app->statusText();
    EXPECT_EQ(app->player().url(), station.url());
    EXPECT_EQ(e2e::directoryRequests("/json/stations/search").size(), 1u);
    ASSERT_TRUE(cachedStream(section()));
    EXPECT_EQ(cachedStream(section())->url, station.url());
}

TEST_F(AppDirectoryE2e, ASearchListsResultsAndAClickPlaysOneAndIsReported)
{
    serve({ e2e::searchAnswer({ e2e::stationJson("0010", "Jazz 24", station.url("/other"), 50, "US"),
                e2e::stationJson("0011", "Jazz Local", station.url(), 40, "HK") }),
        e2e::clickAnswer("0011", station.url()) });
    startApp();
    app->chooseFromTray(CommandSearchStations);
    ASSERT_NE(appWindows().searchWindow, 0u);
    app->typeInSearch("Jazz");
    ASSERT_TRUE(app->pumpUntil([this] { return app->searchRows() == 2; }, 15s)) << app->searchStatus();
    EXPECT_EQ(app->searchStatus(), "搜索结果: 2 个电台");
    app->clickSearchRow(2);
    EXPECT_FALSE(plat::isWindow(appWindows().searchWindow));
    ASSERT_TRUE(app->waitForAudio(20s)) << "status: " << app->statusText();
    EXPECT_EQ(app->player().url(), station.url());
    EXPECT_TRUE(app->pumpUntil([this] { return app->statusText() == "Jazz Local — Tone"; }, 10s))
        << "status: " << app->statusText();
    ASSERT_TRUE(app->pumpUntil([] { return !e2e::directoryRequests("/json/url/").empty(); }, 10s));
    EXPECT_EQ(e2e::directoryRequests("/json/url/")[0].path, "/json/url/" + e2e::stationUuid("0011"));
}

TEST_F(AppDirectoryE2e, AnAddressTypedInPlays)
{
    serve({});
    startApp();
    app->chooseFromTray(CommandSearchStations);
    app->typeInSearch(station.url());
    EXPECT_FALSE(plat::isWindow(appWindows().searchWindow));
    ASSERT_TRUE(app->waitForAudio(20s)) << "status: " << app->statusText();
    EXPECT_EQ(globals().currentStationName, "127.0.0.1");
    EXPECT_TRUE(e2e::directoryRequests("/json/stations/search").empty())
        << "an address is never searched for";
}

TEST_F(AppDirectoryE2e, ADirectoryFavouriteSurvivesARestartAndPlays)
{
    serve({ e2e::searchAnswer({ e2e::stationJson("0020", "Favourite FM", station.url(), 40, "HK") }) });
    startApp();
    app->chooseFromTray(CommandSearchStations);
    app->typeInSearch("Favourite");
    ASSERT_TRUE(app->pumpUntil([this] { return app->searchRows() == 1; }, 15s)) << app->searchStatus();
    app->clickSearchRow(1);
    ASSERT_TRUE(app->waitForAudio(20s));
    app->chooseFromTray(CommandAddFavourite);
    ASSERT_EQ(plat::profileSectionNames(favouritesFile()).size(), 1u);

    startApp();
    EXPECT_EQ(app->player().url(), "");
    app->chooseFromTray(CommandFavourites);
    const plat::Hwnd favourites = appWindows().favouritesWindow;
    ASSERT_NE(favourites, 0u);
    app->backend().queueMenuChoice(CommandPlayFavourite);
    app->clickHistoryRow(favourites, 1);
    ASSERT_TRUE(app->waitForAudio(20s)) << "status: " << app->statusText();
    EXPECT_EQ(app->player().url(), station.url());
    EXPECT_EQ(globals().currentStationName, "Favourite FM");
    EXPECT_EQ(globals().currentStationUuid, e2e::stationUuid("0020"));
}

TEST_F(AppDirectoryE2e, BadDirectoryAnswersEndInTheirStatus)
{
    constexpr const char* unreachable = "无法连接电台目录";
    constexpr const char* notFound = "目录中未找到该电台";
    std::vector<std::string> huge;
    for (int i = 0; i < 3000; ++i) {
        char tail[8];
        std::snprintf(tail, sizeof tail, "%04x", i);
        huge.push_back(e2e::stationJson(tail, "Other " + std::to_string(i), station.url(), 1));
    }
    DirectoryRoute stalled = e2e::searchAnswer({});
    stalled.stallMs = 4000;
    DirectoryRoute missing = e2e::searchAnswer({});
    missing.status = 404;
    DirectoryRoute unavailable = e2e::searchAnswer({});
    unavailable.status = 503;
    DirectoryRoute malformed = e2e::searchAnswer({});
    malformed.body = R"([{"name":"x","url_resolved":)";
    DirectoryRoute wrongTypes = e2e::searchAnswer({});
    wrongTypes.body = R"([{"name":["x"],"url_resolved":17,"votes":"x"},{"name":{"a":1}},"s",null,3])";
    plat::DirectorySettings absent;
    absent.serverListHost = "absent.api.radio-browser.info";
    plat::DirectorySettings quick;
    quick.connectTimeout = 500ms;
    quick.totalTimeout = 500ms;
    const struct Case {
        const char* name;
        DirectoryRoute route;
        plat::DirectorySettings settings;
        const char* status;
    } cases[] = {
        { "the directory's name does not resolve", e2e::searchAnswer({}), absent, unreachable },
        { "a stalled server", stalled, quick, unreachable },
        { "404", missing, {}, unreachable },
        { "503 from every server", unavailable, {}, unreachable },
        { "malformed JSON", malformed, {}, notFound },
        { "wrong types", wrongTypes, {}, notFound },
        { "a huge array of other stations", e2e::searchAnswer(huge), {}, notFound },
        { "invalid UTF-8 and control characters in the name",
            e2e::searchAnswer({ e2e::stationJson("0030", "\xff\xfe\x1b[2J\r\n", station.url(), 9) }), {},
            notFound },
        { "a file address",
            e2e::searchAnswer({ e2e::stationJson("0031", stationName, "file:///etc/passwd", 9) }), {},
            notFound },
        { "a data address",
            e2e::searchAnswer({ e2e::stationJson("0032", stationName, "data:audio/mpeg;base64,AAAA", 9) }),
            {}, notFound },
        { "a device address",
            e2e::searchAnswer({ e2e::stationJson("0033", stationName, "v4l2:///dev/video0", 9) }), {},
            notFound },
        { "an address that is none",
            e2e::searchAnswer({ e2e::stationJson("0034", stationName, "http://bad host/\\u0007", 9) }), {},
            notFound },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve({ c.route });
        startApp(c.settings);
        app->chooseInChooser(e2e::lookedUpRegion, 2);
        ASSERT_EQ(app->statusText(), "正在查找电台地址");
        EXPECT_TRUE(app->pumpUntil([&] { return app->statusText() == c.status; }, 15s))
            << "status: " << app->statusText();
        EXPECT_EQ(app->player().url(), "") << "nothing is handed to the player";
        EXPECT_FALSE(cachedStream(section()));
        EXPECT_EQ(station.requests(), 0);
    }
}

} // namespace
