// Built-in stations on reserved hosts found through the station directory: the lookup,
// the cache, the statuses of a failed lookup, a cached address that no longer connects,
// a stop in the middle of a lookup, and the setting that turns the directory off. The
// directory is a scripted stand-in.
#include "app/player_control.h"
#include "app/station_cache.h"
#include "platform/net/scripted_station_directory.h"
#include "tests/scenario/player_scenario.h"

#include <fstream>

namespace {

constexpr int32_t stationNumber = 2; // 中国之声, mms://live.cnr.example/zgzs64

plat::DirectoryStation found(const std::string& url, const std::string& uuid)
{
    plat::DirectoryStation station;
    station.stationUuid = uuid;
    station.name = "中国之声";
    station.url = url;
    station.countryCode = "CN";
    station.lastCheckOk = true;
    return station;
}

plat::DirectoryResult matchOf(const std::string& url, const std::string& uuid)
{
    plat::DirectoryResult result;
    result.stations = { found("http://other.test/x", "other"), found(url, uuid) };
    result.bestMatch = 2;
    return result;
}

plat::DirectoryResult failureOf(plat::DirectoryFailure failure)
{
    plat::DirectoryResult result;
    result.failure = failure;
    return result;
}

class DirectoryJourney : public PlayerScenario {
protected:
    void beforeMainWindow() override
    {
        if (!settingsText.empty()) {
            std::filesystem::create_directories(folder / "xdg-config" / "quorlin-radio");
            std::ofstream(folder / "xdg-config" / "quorlin-radio" / "settings.ini") << settingsText;
        }
        setStationDirectory(&directory);
    }
    void choose(int32_t position)
    {
        setStation(position, globals().stationTable.at(static_cast<std::size_t>(position) - 1).url);
        plat::pumpMessages();
    }

    std::string settingsText;
    plat::ScriptedStationDirectory directory;
};

TEST_F(DirectoryJourney, AReservedStationPlaysTheAddressFoundByItsNameAndKeepsIt)
{
    clickNext(); // station 1 plays something first
    player.clearRecord();
    choose(stationNumber);
    ASSERT_EQ(directory.searches.size(), 2u);
    EXPECT_EQ(directory.searches.back().name, "中国之声");
    EXPECT_EQ(directory.searches.back().countryCodes, (std::vector<std::string> { "CN", "HK", "MO", "TW" }));
    EXPECT_EQ(statusText(), "正在查找电台地址");
    EXPECT_EQ(player.calls(),
        (std::vector<plat::ScriptedMediaPlayer::Call> { plat::ScriptedMediaPlayer::Call::Stop }));
    // The stopped stream's report is not shown over the lookup's status, and the
    // station still counts as on its way: the switch offers stop.
    report(plat::PLAYSTATE_STOPPED);
    EXPECT_EQ(statusText(), "正在查找电台地址");
    EXPECT_EQ(switchValue(), 1);
    EXPECT_EQ(playEntryCaption(), "停止");

    directory.answer(matchOf("http://radio.test/zgzs.mp3", "uuid-2"));
    EXPECT_EQ(player.url(), "http://radio.test/zgzs.mp3");
    EXPECT_EQ(directory.clicks, (std::vector<std::string> { "uuid-2" }));
    EXPECT_EQ(current(), stationNumber);
    report(plat::PLAYSTATE_PLAYING);
    EXPECT_EQ(statusText(), "中国之声");
    EXPECT_EQ(sections(recentFile()).back(), sectionOf(stationNumber)) << "the catalogue's own section";

    // The next start of the station needs no lookup.
    const std::size_t searches = directory.searches.size();
    choose(3);
    choose(stationNumber);
    EXPECT_EQ(directory.searches.size(), searches + 1) << "only station 3 was looked up";
    EXPECT_EQ(player.url(), "http://radio.test/zgzs.mp3");
    std::optional<CachedStream> cached = cachedStream(sectionOf(stationNumber));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->uuid, "uuid-2");
}

TEST_F(DirectoryJourney, AFailedLookupSaysWhy)
{
    const struct Case {
        const char* name;
        plat::DirectoryResult result;
        const char* status;
    } cases[] = {
        { "no station fits", plat::DirectoryResult {}, "目录中未找到该电台" },
        { "no match", failureOf(plat::DirectoryFailure::NoMatch), "目录中未找到该电台" },
        { "malformed answer", failureOf(plat::DirectoryFailure::Malformed), "目录中未找到该电台" },
        { "too large", failureOf(plat::DirectoryFailure::TooLarge), "目录中未找到该电台" },
        { "no network", failureOf(plat::DirectoryFailure::NoNetwork), "无法连接电台目录" },
        { "stalled server", failureOf(plat::DirectoryFailure::Timeout), "无法连接电台目录" },
        { "server error", failureOf(plat::DirectoryFailure::HttpError), "无法连接电台目录" },
        { "bad certificate", failureOf(plat::DirectoryFailure::Insecure), "无法连接电台目录" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(stationNumber);
        directory.answer(c.result);
        EXPECT_EQ(statusText(), c.status);
        EXPECT_EQ(switchValue(), 0) << "nothing connects: the switch offers play";
        EXPECT_EQ(playEntryCaption(), "播放");
        EXPECT_TRUE(player.writtenUrls().empty()) << "nothing is handed to the player";
        EXPECT_FALSE(cachedStream(sectionOf(stationNumber)));
    }
}

TEST_F(DirectoryJourney, ACachedAddressThatNoLongerConnectsIsLookedUpOnce)
{
    ASSERT_TRUE(keepStream(sectionOf(stationNumber), CachedStream { "http://gone.test/old", "" }));
    choose(stationNumber);
    EXPECT_TRUE(directory.searches.empty());
    EXPECT_EQ(player.url(), "http://gone.test/old");
    report(plat::PLAYSTATE_MEDIA_ENDED);
    ASSERT_EQ(directory.searches.size(), 1u);
    EXPECT_EQ(statusText(), "正在查找电台地址");
    EXPECT_FALSE(cachedStream(sectionOf(stationNumber)));

    directory.answer(matchOf("http://new.test/live", "uuid-new"));
    EXPECT_EQ(player.url(), "http://new.test/live");
    // The newly found address failing too is shown as any station's failure.
    report(plat::PLAYSTATE_MEDIA_ENDED);
    EXPECT_EQ(directory.searches.size(), 1u);
    EXPECT_EQ(statusText(), "无法链接该电台");
}

TEST_F(DirectoryJourney, AStreamThatEndsAfterPlayingIsNotLookedUpAgain)
{
    ASSERT_TRUE(keepStream(sectionOf(stationNumber), CachedStream { "http://radio.test/a", "" }));
    choose(stationNumber);
    report(plat::PLAYSTATE_PLAYING);
    report(plat::PLAYSTATE_MEDIA_ENDED);
    EXPECT_TRUE(directory.searches.empty());
    EXPECT_EQ(statusText(), "无法链接该电台");
}

TEST_F(DirectoryJourney, StoppingDuringALookupAbandonsIt)
{
    choose(stationNumber);
    const uint32_t abandoned = directory.latestSearch();
    flipPlaySwitch();
    EXPECT_EQ(playEntryCaption(), "播放");
    directory.answer(matchOf("http://radio.test/late", "uuid-late"), abandoned);
    EXPECT_TRUE(player.writtenUrls().empty()) << "the late answer plays nothing";

    // Playing again looks the station up again.
    flipPlaySwitch();
    ASSERT_EQ(directory.searches.size(), 2u);
    directory.answer(matchOf("http://radio.test/now", "uuid-now"));
    EXPECT_EQ(player.url(), "http://radio.test/now");
}

TEST_F(DirectoryJourney, AnAnswerForAnEarlierStationIsDropped)
{
    choose(stationNumber);
    const uint32_t first = directory.latestSearch();
    choose(3);
    directory.answer(matchOf("http://radio.test/for-2", "uuid-2"), first);
    EXPECT_TRUE(player.writtenUrls().empty());
    EXPECT_EQ(statusText(), "正在查找电台地址");
}

class DirectoryOff : public DirectoryJourney {
protected:
    void beforeMainWindow() override
    {
        settingsText = "[Directory]\r\nEnabled=0\r\n";
        DirectoryJourney::beforeMainWindow();
    }
};

TEST_F(DirectoryOff, BuiltInStationsPlayTheirOwnAddresses)
{
    choose(stationNumber);
    EXPECT_TRUE(directory.searches.empty());
    EXPECT_EQ(player.url(), globals().stationTable[stationNumber - 1].url);
}

} // namespace
