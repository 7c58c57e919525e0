// The search window: opened from the tray, a search by name through the scripted
// directory and a click that plays a result, addresses typed in (played at once, or
// refused when they lead anywhere but the network), and what a failed search says.
#include "app/search_window.h"
#include "platform/core/edit_control.h"
#include "platform/media/media_url.h"
#include "platform/net/scripted_station_directory.h"
#include "tests/scenario/player_scenario.h"

namespace {

// Types into the search window as a user would and follows the text one of two ways: a name
// becomes a search, which the scripted directory records and the test answers by hand, and an
// address is played or refused without asking the directory. Playing closes the window, while a
// refusal or a failed search leaves it open with a message in its own status label. The stations
// offered as results share one codec, bitrate and country, so the tests can tell the expected row
// text.
plat::DirectoryStation station(const std::string& name, const std::string& url, const std::string& uuid)
{
    plat::DirectoryStation s;
    s.name = name;
    s.url = url;
    s.stationUuid = uuid;
    s.codec = "MP3";
    s.bitrate = 128;
    s.countryCode = "HK";
    return s;
}

class SearchJourney : public PlayerScenario {
protected:
    void beforeMainWindow() override { setStationDirectory(&directory); }
    void SetUp() override
    {
        PlayerScenario::SetUp();
        chooseFromTray(CommandSearchStations);
        // This handle goes stale once a play closes the window; a test that goes on must open the
        // window again and read the new one.
        window = appWindows().searchWindow;
        ASSERT_NE(window, 0u);
    }
    // Types `text` into the text box and presses Enter.
    void typeAndEnter(const std::string& text)
    {
        const SkinWindowRecord* record
            = globals().skinRegistry->window(globals().skinLookup->findSkinWindow(window, 0, 0));
        ASSERT_NE(record, nullptr);
        const plat::Hwnd edit = record->controls.at<SkinEdit>(1)->editWindow;
        // Text from an earlier entry would otherwise stay in the box and mix with the new one.
        plat::setWindowText(edit, "");
        // The \r at the end is the Enter key.
        plat::nativeEditTyped(edit, text + "\r");
        plat::pumpMessages();
    }
    std::string searchStatus() const
    {
        return globals().skinControls->labelGetText(window, globals().searchWindow.statusId);
    }

    plat::ScriptedStationDirectory directory;
    plat::Hwnd window = 0;
};

TEST_F(SearchJourney, ASearchListsTheStationsAndAClickPlaysOne)
{
    EXPECT_EQ(backend.nativeWindow(window)->title, "搜索电台 - Quorlin在线广播电台");
    typeAndEnter("Jazz");
    ASSERT_EQ(directory.searches.size(), 1u);
    EXPECT_EQ(directory.searches[0].name, "Jazz");
    EXPECT_TRUE(directory.searches[0].countryCodes.empty());
    // The search stays open until the test calls answer, so the waiting message can be read here.
    EXPECT_EQ(searchStatus(), "正在搜索电台");

    plat::DirectoryResult result;
    result.stations = { station("Jazz 24", "http://jazz.test/24", "uuid-24"),
        station("爵士乐电台", "https://jazz.test/cn.m3u8", "uuid-cn") };
    directory.answer(result);
    EXPECT_EQ(searchStatus(), "搜索结果: 2 个电台");
    const SkinListView* list = listOf(window);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows.size(), 2u);
    EXPECT_EQ(
        list->rows[1].cellTexts, (std::vector<std::string> { "爵士乐电台", "HK / MP3 / 128k", "点击播放" }));

    // Aims at the middle of row 2: the rows start at 106 and are 30 high, so row 2 runs from 136
    // to 166 and the click lands at 151.
    clickAt(window, 100, 106 + 30 * 2 - 15);
    EXPECT_FALSE(plat::isWindow(window));
    EXPECT_EQ(player.url(), "https://jazz.test/cn.m3u8");
    // 0 means that no catalogue station is current.
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(globals().currentStationName, "爵士乐电台");
    EXPECT_EQ(directory.clicks, (std::vector<std::string> { "uuid-cn" }));
    report(plat::PLAYSTATE_PLAYING);
    EXPECT_EQ(statusText(), "爵士乐电台");
}

TEST_F(SearchJourney, ATypedAddressPlaysAtOnceOrIsRefused)
{
    const struct Case {
        const char* text;
        bool plays;
    } cases[] = {
        { "http://radio.test:8000/live", true },
        { "  https://radio.test/a.pls ", true },
        { "mms://radio.test/live", true },
        { "mmsh://radio.test/live", true },
        { "rtsp://radio.test/live", true },
        { "http://radio.test/list.m3u", true },
        { "http://radio.test/list.asx", true },
        { "file:///etc/passwd", false },
        { "FILE:///dev/zero", false },
        { "data:audio/mpeg;base64,AAAA", false },
        { "v4l2:///dev/video0", false },
        { "ftp://radio.test/a.mp3", false },
        { "http://", false },
        { "http://bad host/", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The case before closed the window if it played, and left it open if it was refused.
        if (!plat::isWindow(window)) {
            chooseFromTray(CommandSearchStations);
            window = appWindows().searchWindow;
        }
        // Leaves only this case's addresses in the record, which the size checks below count.
        player.clearRecord();
        typeAndEnter(c.text);
        EXPECT_TRUE(directory.searches.empty()) << "an address is never searched for";
        if (c.plays) {
            EXPECT_FALSE(plat::isWindow(window));
            ASSERT_EQ(player.writtenUrls().size(), 1u);
            EXPECT_EQ(player.writtenUrls()[0], plat::engineUrl(c.text));
            EXPECT_EQ(globals().currentStationName, "radio.test");
        } else {
            EXPECT_TRUE(plat::isWindow(window));
            EXPECT_TRUE(player.writtenUrls().empty());
            EXPECT_EQ(searchStatus(), "不支持该地址");
        }
    }
}

TEST_F(SearchJourney, AFailedSearchSaysWhy)
{
    // Seven outcomes share three messages: nothing found, directory not reached, and answer not
    // readable.
    const struct Case {
        plat::DirectoryFailure failure;
        const char* status;
    } cases[] = {
        { plat::DirectoryFailure::NoMatch, "没有找到电台" },
        { plat::DirectoryFailure::None, "没有找到电台" }, // an empty list
        { plat::DirectoryFailure::NoNetwork, "无法连接电台目录" },
        { plat::DirectoryFailure::Timeout, "无法连接电台目录" },
        { plat::DirectoryFailure::HttpError, "无法连接电台目录" },
        { plat::DirectoryFailure::Malformed, "电台目录的回答无法读取" },
        { plat::DirectoryFailure::TooLarge, "电台目录的回答无法读取" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failure));
        // Each case needs a new search, since the answer below goes to the one that is waiting.
        typeAndEnter("Jazz");
        plat::DirectoryResult result;
        result.failure = c.failure;
        directory.answer(result);
        EXPECT_EQ(searchStatus(), c.status);
        EXPECT_TRUE(listOf(window)->rows.empty());
    }
    // Nothing typed: nothing asked.
    const std::size_t asked = directory.searches.size();
    typeAndEnter("");
    EXPECT_EQ(directory.searches.size(), asked);
    EXPECT_EQ(searchStatus(), "请输入电台名称或地址");
}

} // namespace
