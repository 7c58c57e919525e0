// Journeys through the station chooser: opening it, the region buttons, long lists
// that scroll, choosing a station, and the recent file that playing fills.
#include "app/station_chooser.h"
#include "tests/scenario/player_scenario.h"

#include <cmath>

namespace {

using ChooserJourney = PlayerScenario;

std::vector<std::string> rowCells(const SkinListRow& row)
{
    return std::vector<std::string>(row.cellTexts.begin(), row.cellTexts.begin() + 4);
}

TEST_F(ChooserJourney, OpensFromTheButtonAndFromTheMenu)
{
    clickChooserButton();
    plat::Hwnd fromButton = appWindows().chooserWindow;
    ASSERT_NE(fromButton, 0u);
    const auto* native = backend.nativeWindow(fromButton);
    EXPECT_EQ(native->title, "选择电台 - Quorlin在线广播电台");
    EXPECT_EQ(native->rect, (plat::Rect { 50, 50, 450, 550 }));
    EXPECT_EQ(native->show, plat::NativeShow::Normal);
    EXPECT_EQ(native->parent, 0u);
    ASSERT_NE(listOf(fromButton), nullptr);
    EXPECT_TRUE(listOf(fromButton)->rows.empty());

    // Asked for again while open: the same window comes to the front.
    chooseFromTray(CommandChooseStation);
    EXPECT_EQ(appWindows().chooserWindow, fromButton);
    EXPECT_EQ(backend.raised().back(), fromButton);

    // Closed with its drawn close button, then opened from the menu: a new, empty one.
    const SkinWindowRecord* record
        = globals().skinRegistry->window(globals().skinLookup->findSkinWindow(fromButton, 0, 0));
    const SkinRect close = record->captionButtons[captionClose - 1].rect;
    clickAt(fromButton, close.x + close.width / 2, close.y + close.height / 2);
    EXPECT_FALSE(plat::isWindow(fromButton));
    EXPECT_EQ(appWindows().chooserWindow, 0u);
    EXPECT_TRUE(plat::isWindow(mainWindow));

    chooseFromTray(CommandChooseStation);
    ASSERT_NE(appWindows().chooserWindow, 0u);
    EXPECT_NE(appWindows().chooserWindow, fromButton);
    EXPECT_TRUE(listOf(appWindows().chooserWindow)->rows.empty());
}

TEST_F(ChooserJourney, HasThirtyFiveRegionButtonsOnTheGrid)
{
    clickChooserButton();
    const AppGlobals& g = globals();
    const SkinWindowRecord* record
        = g.skinRegistry->window(g.skinLookup->findSkinWindow(appWindows().chooserWindow, 0, 0));
    const auto& buttons = record->controls.of<SkinButton>();
    ASSERT_EQ(buttons.size(), 35u);
    EXPECT_EQ(buttons[0].text, "中央");
    EXPECT_EQ(buttons[0].rect, (SkinRect { 6, 50, 50, 30 }));
    EXPECT_EQ(buttons[8].rect, (SkinRect { 62, 90, 50, 30 }));
    EXPECT_EQ(buttons[34].text, "台湾");
    EXPECT_EQ(buttons[34].rect, (SkinRect { 342, 210, 50, 30 }));
    const auto& labels = record->controls.of<SkinLabel>();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "选择电台分类: ");
    EXPECT_EQ(labels[1].text, "选择电台: ");
    const SkinListView* list = listOf(appWindows().chooserWindow);
    EXPECT_EQ(list->rect, (SkinRect { 6, 270, 386, 222 }));
    EXPECT_EQ(list->columnWidths, (std::vector<int32_t> { 30, 180, 90, 60 }));
    EXPECT_EQ(list->gridOn, 1);
}

TEST_F(ChooserJourney, RegionNineShowsItsOneStation)
{
    clickChooserButton();
    clickRegion(9);
    const SkinListView* list = listOf(appWindows().chooserWindow);
    ASSERT_EQ(list->rows.size(), 1u);
    // The frequency label is the catalogue's own.
    EXPECT_EQ(rowCells(list->rows[0]),
        (std::vector<std::string> { "1", "开县人民广播电台", "FM99.0", "点击播放" }));
    const int32_t position = static_cast<int32_t>(list->rows[0].rowValue);
    EXPECT_EQ(globals().stationTable.at(position - 1).name, "开县人民广播电台");
    EXPECT_EQ(list->rows[0].rowTag, globals().stationTable.at(position - 1).url);
    EXPECT_EQ(list->rows[0].cellImages.size(), 4u);
}

TEST_F(ChooserJourney, RegionThirtyFiveFillsEightySevenRowsThatScroll)
{
    clickChooserButton();
    plat::Hwnd chooser = appWindows().chooserWindow;
    clickRegion(35);
    const SkinListView* list = listOf(chooser);
    ASSERT_EQ(list->rows.size(), 87u);
    EXPECT_EQ(list->rows[0].cellTexts[0], "1");
    EXPECT_EQ(list->rows[86].cellTexts[0], "87");

    // The down arrow at the bottom of the list's right edge scrolls one row.
    clickAt(chooser, 6 + 386 - 10, 270 + 222 - 40);
    EXPECT_EQ(listOf(chooser)->rowOffset, 1);
    // A row clicked after scrolling is the one shown there.
    const SkinListRow second = listOf(chooser)->rows[1];
    clickChooserRow(1);
    EXPECT_FALSE(plat::isWindow(chooser));
    EXPECT_EQ(current(), static_cast<int32_t>(second.rowValue));
    EXPECT_EQ(player.url(), second.rowTag);
}

TEST_F(ChooserJourney, AShorterRegionKeepsTheScrollOffset)
{
    clickChooserButton();
    plat::Hwnd chooser = appWindows().chooserWindow;
    clickRegion(35);
    for (int i = 0; i < 3; ++i)
        clickAt(chooser, 6 + 386 - 10, 270 + 222 - 40);
    ASSERT_EQ(listOf(chooser)->rowOffset, 3);
    clickRegion(9);
    EXPECT_EQ(listOf(chooser)->rows.size(), 1u);
    EXPECT_EQ(listOf(chooser)->rowOffset, 3);
    // Nothing lies under the first visible row now: a click there chooses nothing.
    clickChooserRow(1);
    EXPECT_TRUE(plat::isWindow(chooser));
    EXPECT_EQ(current(), 0);
}

TEST_F(ChooserJourney, ClickingARowPlaysItAndClosesTheWindow)
{
    clickChooserButton();
    plat::Hwnd chooser = appWindows().chooserWindow;
    clickRegion(3);
    const SkinListRow row = listOf(chooser)->rows[1];
    clickChooserRow(2);
    EXPECT_FALSE(plat::isWindow(chooser));
    EXPECT_EQ(appWindows().chooserWindow, 0u);
    const int32_t position = static_cast<int32_t>(row.rowValue);
    EXPECT_EQ(current(), position);
    EXPECT_EQ(globals().currentStationName, row.cellTexts[1]);
    EXPECT_EQ(player.writtenUrls(), (std::vector<std::string> { row.rowTag }));
    // The label waits for the player.
    EXPECT_EQ(statusText(), "选择你喜欢的电台吧");
    report(plat::PLAYSTATE_PLAYING);
    EXPECT_EQ(statusText(), row.cellTexts[1]);
    EXPECT_EQ(sections(recentFile()), (std::vector<std::string> { sectionOf(position) }));

    // Stepping goes on from the chosen station.
    clickNext();
    EXPECT_EQ(current(), position + 1);
}

TEST_F(ChooserJourney, ANetStationShowsNetworkBroadcastButIsStoredWithItsLabel)
{
    clickChooserButton();
    clickRegion(1);
    const SkinListRow row = listOf(appWindows().chooserWindow)->rows[0];
    EXPECT_EQ(row.cellTexts[2], "网络广播");
    clickChooserRow(1);
    EXPECT_EQ(globals().currentFrequency, "Net");
    report(plat::PLAYSTATE_PLAYING);
    ASSERT_EQ(sections(recentFile()).size(), 1u);
    EXPECT_EQ(sections(recentFile())[0], row.cellTexts[1] + "-Net");
}

TEST_F(ChooserJourney, PlayingThirtyOneStationsLeavesThirty)
{
    for (int32_t station = 1; station <= 31; ++station) {
        clickNext();
        report(plat::PLAYSTATE_PLAYING);
    }
    // The first station, the oldest, made room for the thirty-first.
    std::vector<std::string> recent = sections(recentFile());
    ASSERT_EQ(recent.size(), 30u);
    EXPECT_EQ(recent.front(), sectionOf(2));
    EXPECT_EQ(recent.back(), sectionOf(31));
}

TEST_F(ChooserJourney, ReportsOfTheSameStationKeepOneSection)
{
    clickNext();
    for (int i = 0; i < 3; ++i)
        report(plat::PLAYSTATE_PLAYING);
    EXPECT_EQ(sections(recentFile()).size(), 1u);
}

TEST_F(ChooserJourney, ARowValueThatIsNoCatalogueStationDoesNothing)
{
    clickChooserButton();
    plat::Hwnd chooser = appWindows().chooserWindow;
    clickRegion(9);
    for (float bad : { 0.0f, -3.0f, 782.0f, 2.5f, 3e9f, -3e9f, std::nanf(""), INFINITY }) {
        SCOPED_TRACE(bad);
        globals().skinControls->listViewSetRowValue(chooser, listOf(chooser)->id, 1, bad);
        clickChooserRow(1);
        EXPECT_TRUE(plat::isWindow(chooser));
        EXPECT_EQ(current(), 0);
        EXPECT_TRUE(player.writtenUrls().empty());
    }
}

} // namespace
