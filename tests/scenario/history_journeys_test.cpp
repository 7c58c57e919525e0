// Journeys through the play history and the favourites: the lists built from the
// files, playing from them, adding a favourite, and deleting one with Yes and No.
#include "app/history_windows.h"
#include "app/player_control.h"
#include "platform/shell/message_box.h"
#include "tests/scenario/player_scenario.h"

namespace {

class HistoryJourneyTest : public PlayerScenario {
protected:
    void play(std::initializer_list<int32_t> positions)
    {
        for (int32_t position : positions) {
            setStation(position, globals().stationTable.at(position - 1).url);
            report(plat::PLAYSTATE_PLAYING);
        }
    }
    void favourite(std::initializer_list<int32_t> positions)
    {
        for (int32_t position : positions) {
            setStation(position, globals().stationTable.at(position - 1).url);
            chooseFromTray(CommandAddFavourite);
        }
    }
    static std::vector<int32_t> rowPositions(plat::Hwnd window)
    {
        std::vector<int32_t> positions;
        for (const SkinListRow& row : listOf(window)->rows)
            positions.push_back(static_cast<int32_t>(row.rowValue));
        return positions;
    }
    // Clicks favourite row r and picks an entry of the menu that opens.
    void actOnFavourite(int32_t row, uint32_t command)
    {
        backend.queueMenuChoice(command);
        clickHistoryRow(appWindows().favouritesWindow, row);
    }
};

TEST_F(HistoryJourneyTest, HistoryListsTheRecentFileOldestFirst)
{
    play({ 40, 3, 700, 3 });
    chooseFromTray(CommandPlayHistory);
    plat::Hwnd history = appWindows().historyWindow;
    ASSERT_NE(history, 0u);
    EXPECT_EQ(backend.nativeWindow(history)->title, "播放记录 - Quorlin在线广播电台");
    EXPECT_EQ(backend.nativeWindow(history)->rect, (plat::Rect { 50, 50, 450, 450 }));
    // Station 3 played again and kept its place.
    EXPECT_EQ(rowPositions(history), (std::vector<int32_t> { 40, 3, 700 }));
    const SkinListRow& row = listOf(history)->rows[2];
    const StationRecord& station = globals().stationTable[699];
    EXPECT_EQ(row.cellTexts[0], globals().regionTable.at(std::stoi(station.regionId) - 1).name);
    EXPECT_EQ(row.cellTexts[1], station.name);
    EXPECT_EQ(row.cellTexts[3], "点击播放");
    EXPECT_EQ(row.rowTag, station.url);
    EXPECT_EQ(listOf(history)->columnCount, 10);
    EXPECT_EQ(listOf(history)->rect, (SkinRect { 5, 30, 390, 365 }));
}

TEST_F(HistoryJourneyTest, AHistoryRowPlaysItsStationAndCloses)
{
    play({ 40, 3 });
    chooseFromTray(CommandPlayHistory);
    plat::Hwnd history = appWindows().historyWindow;
    clickHistoryRow(history, 1);
    EXPECT_FALSE(plat::isWindow(history));
    EXPECT_EQ(current(), 40);
    EXPECT_EQ(player.url(), globals().stationTable[39].url);
    clickNext();
    EXPECT_EQ(current(), 41);
}

TEST_F(HistoryJourneyTest, ListsAreSnapshotsAndUnknownSectionsAreSkipped)
{
    play({ 5 });
    plat::writeProfileString(recentFile(), "手写的电台-FM1", "Time", "x");
    play({ 6 });
    chooseFromTray(CommandPlayHistory);
    plat::Hwnd history = appWindows().historyWindow;
    EXPECT_EQ(rowPositions(history), (std::vector<int32_t> { 5, 6 }));
    play({ 7 });
    EXPECT_EQ(rowPositions(history), (std::vector<int32_t> { 5, 6 }));
    plat::destroyWindow(history);
    chooseFromTray(CommandPlayHistory);
    EXPECT_EQ(rowPositions(appWindows().historyWindow), (std::vector<int32_t> { 5, 6, 7 }));
}

TEST_F(HistoryJourneyTest, MissingFilesGiveEmptyLists)
{
    chooseFromTray(CommandPlayHistory);
    chooseFromTray(CommandFavourites);
    EXPECT_TRUE(listOf(appWindows().historyWindow)->rows.empty());
    EXPECT_TRUE(listOf(appWindows().favouritesWindow)->rows.empty());
}

TEST_F(HistoryJourneyTest, AddingAFavouriteBeforeAnyStationWritesNothing)
{
    chooseFromTray(CommandAddFavourite);
    EXPECT_FALSE(std::filesystem::exists(folder / u8"收藏记录.K-MDB"));
}

TEST_F(HistoryJourneyTest, FavouritesRowOpensTheMenuAndPlays)
{
    favourite({ 100, 200, 100 });
    chooseFromTray(CommandFavourites);
    plat::Hwnd favourites = appWindows().favouritesWindow;
    EXPECT_EQ(backend.nativeWindow(favourites)->title, "收藏列表 - Quorlin在线广播电台");
    EXPECT_EQ(rowPositions(favourites), (std::vector<int32_t> { 100, 200 }));
    EXPECT_EQ(listOf(favourites)->rows[0].cellTexts[3], "点击操作");

    const std::size_t menusBefore = backend.menusShown().size();
    actOnFavourite(2, CommandPlayFavourite);
    ASSERT_EQ(backend.menusShown().size(), menusBefore + 1);
    const auto& entries = backend.menusShown().back().entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "播放该电台");
    EXPECT_EQ(entries[1].kind, plat::MenuEntry::Kind::Separator);
    EXPECT_EQ(entries[2].text, "删除该电台");

    EXPECT_FALSE(plat::isWindow(favourites));
    EXPECT_EQ(current(), 200);
    EXPECT_EQ(player.url(), globals().stationTable[199].url);
}

// The menu acts on the row just clicked, so that row must already be drawn selected
// when the menu opens, not the one selected before.
TEST_F(HistoryJourneyTest, TheClickedFavouriteIsDrawnSelectedWhileItsMenuShows)
{
    favourite({ 100, 200 });
    chooseFromTray(CommandFavourites);
    plat::Hwnd favourites = appWindows().favouritesWindow;
    plat::pumpMessages();
    // A spot of each row away from its texts; row 1 starts selected.
    const auto spot = [&](int32_t row) { return backend.windowPixel(favourites, 360, 30 + 30 * row - 28); };
    const plat::Colorref selected = spot(1);
    const plat::Colorref plain = spot(2);
    ASSERT_NE(selected, plain);

    plat::Colorref clickedRow = 0;
    plat::Colorref earlierRow = 0;
    backend.whileNextMenuShows([&] {
        clickedRow = spot(2);
        earlierRow = spot(1);
    });
    actOnFavourite(2, 0);
    EXPECT_EQ(clickedRow, selected);
    EXPECT_EQ(earlierRow, plain);
}

TEST_F(HistoryJourneyTest, DismissingTheMenuDoesNothing)
{
    favourite({ 100 });
    chooseFromTray(CommandFavourites);
    setStation(7, globals().stationTable[6].url);
    actOnFavourite(1, 0);
    EXPECT_TRUE(plat::isWindow(appWindows().favouritesWindow));
    EXPECT_EQ(current(), 7);
}

TEST_F(HistoryJourneyTest, DeletingAFavouriteAsksFirst)
{
    favourite({ 1, 300, 400 });
    chooseFromTray(CommandFavourites);
    plat::Hwnd favourites = appWindows().favouritesWindow;

    // No: file and list stay.
    backend.queueMessageBoxAnswer(plat::IDNO);
    actOnFavourite(2, CommandDeleteFavourite);
    ASSERT_EQ(backend.messageBoxesShown().size(), 1u);
    const auto& box = backend.messageBoxesShown()[0];
    EXPECT_EQ(box.text, "提示: 您确定要删除该电台吗?");
    EXPECT_EQ(box.caption, "删除询问");
    EXPECT_EQ(box.type, plat::MB_YESNO | plat::MB_ICONQUESTION);
    EXPECT_EQ(box.owner, favourites);
    EXPECT_EQ(sections(favouritesFile()).size(), 3u);
    EXPECT_EQ(rowPositions(favourites), (std::vector<int32_t> { 1, 300, 400 }));

    // Yes: the row and its section go, the window stays open.
    backend.queueMessageBoxAnswer(plat::IDYES);
    actOnFavourite(2, CommandDeleteFavourite);
    EXPECT_TRUE(plat::isWindow(favourites));
    EXPECT_EQ(rowPositions(favourites), (std::vector<int32_t> { 1, 400 }));
    EXPECT_EQ(sections(favouritesFile()), (std::vector<std::string> { sectionOf(1), sectionOf(400) }));
    // Cell 1 holds region names, not numbers: the rows below keep theirs.
    EXPECT_EQ(listOf(favourites)->rows[1].cellTexts[0],
        globals().regionTable.at(std::stoi(globals().stationTable[399].regionId) - 1).name);
}

TEST_F(HistoryJourneyTest, DeletingANetFavouriteRemovesItsNetSection)
{
    favourite({ 1 });
    plat::writeProfileString(favouritesFile(), "手写的电台-FM1", "Time", "x");
    chooseFromTray(CommandFavourites);
    plat::Hwnd favourites = appWindows().favouritesWindow;
    EXPECT_EQ(listOf(favourites)->rows[0].cellTexts[2], "网络广播");
    EXPECT_EQ(sections(favouritesFile())[0], globals().stationTable[0].name + "-Net");

    backend.queueMessageBoxAnswer(plat::IDYES);
    actOnFavourite(1, CommandDeleteFavourite);
    EXPECT_TRUE(listOf(favourites)->rows.empty());
    // The section no station matched stays.
    EXPECT_EQ(sections(favouritesFile()), (std::vector<std::string> { "手写的电台-FM1" }));
}

TEST_F(HistoryJourneyTest, AFavouriteOfTheCurrentStationIsListedNextTime)
{
    clickNext();
    chooseFromTray(CommandAddFavourite);
    chooseFromTray(CommandAddFavourite);
    EXPECT_EQ(sections(favouritesFile()), (std::vector<std::string> { sectionOf(1) }));
}

} // namespace
