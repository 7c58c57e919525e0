// Stations from outside the catalogue in the two history files: written with their
// address (and uuid) beside the catalogue's sections, which stay byte for byte as
// they were; listed, played and deleted from the history and favourites windows.
#include "app/history_windows.h"
#include "app/player_control.h"
#include "platform/net/scripted_station_directory.h"
#include "platform/shell/message_box.h"
#include "tests/scenario/player_scenario.h"

#include <fstream>
#include <sstream>

namespace {

// Plays stations that have no place in the station table, checks what the recent and favourites
// files then hold, and opens the two windows on those files to play or delete rows. A play is
// recorded once the player reports that it is playing, which playAndHear does in one go, while a
// favourite is added from the tray for whichever station is current. A row clicked later has to
// bring back the address, and the uuid if there is one, from the file.
const OutsideStation jazz { "爵士乐电台", "HK MP3 128k", "https://jazz.test/live", "uuid-jazz" };
// Has no uuid, so its section ends after the URL line, with no Uuid line.
const OutsideStation typed { "radio.test", "URL", "http://radio.test:8000/a", "" };

class OutsideHistory : public PlayerScenario {
protected:
    void beforeMainWindow() override { setStationDirectory(&directory); }
    void playAndHear(const OutsideStation& station)
    {
        playOutsideStation(station);
        report(plat::PLAYSTATE_PLAYING);
    }
    // Reads in binary, so the \r\n line ends count in the comparisons.
    static std::string bytesOf(const std::string& gbkFile)
    {
        std::ifstream in(plat::nativePath(gbkFile), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    plat::ScriptedStationDirectory directory;
};

TEST_F(OutsideHistory, TheRecentFileKeepsTheAddressBesideUntouchedCatalogueSections)
{
    globals().settings.directoryEnabled = false; // station 1 plays its own address
    setStation(1, globals().stationTable[0].url);
    report(plat::PLAYSTATE_PLAYING);
    globals().settings.directoryEnabled = true;
    // The baseline must hold a section, or the prefix comparison below would pass on an empty
    // text.
    ASSERT_EQ(sections(recentFile()).size(), 1u);
    const std::string catalogueOnly = bytesOf(recentFile());
    playAndHear(jazz);
    playAndHear(typed);
    const std::string text = bytesOf(recentFile());
    // Fatal on a mismatch: if the text had become shorter, the next substr would start past its
    // end and throw.
    ASSERT_EQ(text.substr(0, catalogueOnly.size()), catalogueOnly);
    const std::string added = text.substr(catalogueOnly.size());
    EXPECT_EQ(added.substr(0, added.find("Time=")), "[爵士乐电台-HK MP3 128k]\r\n");
    EXPECT_NE(added.find("\r\nURL=https://jazz.test/live\r\nUuid=uuid-jazz\r\n[radio.test-URL]\r\n"),
        std::string::npos);
    // 32 is the length of the expected tail: 2 for the first line end, 4 for URL=, 24 for the
    // address and 2 for the last line end.
    EXPECT_EQ(added.substr(added.size() - 32), "\r\nURL=http://radio.test:8000/a\r\n");
}

// Two stations whose names and labels read alike (two "?" where GBK lacks the
// characters, say) are two sections, never one.
TEST_F(OutsideHistory, StationsThatReadAlikeAreNeverMerged)
{
    const OutsideStation first { "电台?", "CN MP3 128k", "http://one.test/", "uuid-1" };
    const OutsideStation second { "电台?", "CN MP3 128k", "http://two.test/", "uuid-2" };
    // The order first, second, second, first makes each station come back once, so a replay must
    // find its own section and not add a third.
    playAndHear(first);
    playAndHear(second);
    playAndHear(second);
    playAndHear(first);
    EXPECT_EQ(
        sections(recentFile()), (std::vector<std::string> { "电台?-CN MP3 128k", "电台?-CN MP3 128k (2)" }));
    // The first station was played last, so it is the one added here.
    chooseFromTray(CommandAddFavourite);
    playOutsideStation(second);
    chooseFromTray(CommandAddFavourite);
    EXPECT_EQ(sections(favouritesFile()),
        (std::vector<std::string> { "电台?-CN MP3 128k", "电台?-CN MP3 128k (2)" }));

    chooseFromTray(CommandPlayHistory);
    clickHistoryRow(appWindows().historyWindow, 2);
    // Both rows read alike, so only the address and the uuid tell which section was played.
    EXPECT_EQ(player.url(), "http://two.test/");
    EXPECT_EQ(globals().currentStationUuid, "uuid-2");
}

TEST_F(OutsideHistory, TheHistoryWindowListsAndPlaysThem)
{
    playAndHear(jazz);
    // A built-in station found in the directory stays a catalogue row.
    setStation(5, globals().stationTable[4].url);
    plat::DirectoryResult found;
    found.stations
        = { plat::DirectoryStation { "uuid-5", "文艺之声", "http://wyzs.test/", "MP3", 64, "CN" } };
    found.bestMatch = 1;
    directory.answer(found);
    report(plat::PLAYSTATE_PLAYING);
    // A hand-made section with an address is listed even with a catalogue station's name.
    plat::writeProfileString(recentFile(), "音乐之声-Net", "URL", "mmsh://own.test/yyzs");
    chooseFromTray(CommandPlayHistory);
    plat::Hwnd history = appWindows().historyWindow;
    const SkinListView* list = listOf(history);
    ASSERT_EQ(list->rows.size(), 3u);
    EXPECT_EQ(list->rows[0].cellTexts[0], "其他");
    EXPECT_EQ(list->rows[0].cellTexts[1], "爵士乐电台");
    EXPECT_EQ(list->rows[0].cellTexts[2], "HK MP3 128k");
    // An outside row carries 0 where a catalogue row carries its position, 5 for the next one.
    EXPECT_EQ(list->rows[0].rowValue, 0.0f);
    EXPECT_EQ(list->rows[1].rowValue, 5.0f);
    EXPECT_EQ(list->rows[2].rowTag, "mmsh://own.test/yyzs");

    // Forgets clicks from the plays above, so that the list checked below holds just the one for
    // this row.
    directory.clicks.clear();
    clickHistoryRow(history, 1);
    EXPECT_FALSE(plat::isWindow(history));
    EXPECT_EQ(player.url(), "https://jazz.test/live");
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(globals().currentStationName, "爵士乐电台");
    EXPECT_EQ(directory.clicks, (std::vector<std::string> { "uuid-jazz" }));

    chooseFromTray(CommandPlayHistory);
    clickHistoryRow(appWindows().historyWindow, 3);
    EXPECT_EQ(player.url(), "mmsh://own.test/yyzs");
    EXPECT_EQ(globals().currentStationName, "音乐之声");
}

TEST_F(OutsideHistory, AFavouriteIsKeptPlayedAndDeleted)
{
    // No playing report follows: the tray entry adds the current station even if it was never
    // heard.
    playOutsideStation(typed);
    chooseFromTray(CommandAddFavourite);
    playOutsideStation(jazz);
    chooseFromTray(CommandAddFavourite);
    EXPECT_EQ(sections(favouritesFile()),
        (std::vector<std::string> { "radio.test-URL", "爵士乐电台-HK MP3 128k" }));

    // The next session: the current station is another one.
    setStation(3, globals().stationTable[2].url);
    chooseFromTray(CommandFavourites);
    plat::Hwnd favourites = appWindows().favouritesWindow;
    // The click on the row opens a menu, so the choice has to be queued before it.
    backend.queueMenuChoice(CommandPlayFavourite);
    clickHistoryRow(favourites, 2);
    EXPECT_FALSE(plat::isWindow(favourites));
    EXPECT_EQ(player.url(), "https://jazz.test/live");
    EXPECT_EQ(globals().currentStationUuid, "uuid-jazz");

    chooseFromTray(CommandFavourites);
    favourites = appWindows().favouritesWindow;
    // Deleting takes a menu choice and a Yes in a message box; both must be queued before the
    // click.
    backend.queueMessageBoxAnswer(plat::IDYES);
    backend.queueMenuChoice(CommandDeleteFavourite);
    clickHistoryRow(favourites, 1);
    EXPECT_EQ(sections(favouritesFile()), (std::vector<std::string> { "爵士乐电台-HK MP3 128k" }));
    ASSERT_EQ(listOf(favourites)->rows.size(), 1u);
    EXPECT_EQ(listOf(favourites)->rows[0].cellTexts[1], "爵士乐电台");
}

} // namespace
