// Journeys on the main window and the tray: what shows at start, play/stop from the
// switch and the tray, stepping through the catalogue, the status texts, hiding,
// minimising, the web site and the two ways to end the program.
#include "app/player_control.h"
#include "tests/scenario/player_scenario.h"

namespace {

using MainWindowJourney = PlayerScenario;

TEST_F(MainWindowJourney, StartsWithTheHintTheSwitchOnAndTheTrayIcon)
{
    EXPECT_EQ(statusText(), "选择你喜欢的电台吧");
    EXPECT_EQ(switchValue(), 0) << "nothing plays: the switch offers play";
    EXPECT_EQ(playEntryCaption(), "播放");
    EXPECT_TRUE(player.url().empty());
    EXPECT_EQ(globals().stationTable.size(), 781u);
    EXPECT_EQ(globals().regionTable.size(), 35u);

    const auto* native = backend.nativeWindow(mainWindow);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->rect, (plat::Rect { 50, 50, 350, 210 }));
    EXPECT_EQ(native->show, plat::NativeShow::Normal);
    EXPECT_EQ(native->title, "Quorlin在线广播电台");

    ASSERT_EQ(backend.trayIcons().size(), 1u);
    const plat::TrayIconData& tray = backend.trayIcons().begin()->second;
    EXPECT_EQ(tray.tip, "Quorlin在线广播电台\r\nwww.quorlin.example");
    EXPECT_NE(tray.icon, 0u);
    EXPECT_EQ(player.settings().volume, 50);
    EXPECT_TRUE(player.settings().autoStart);
}

TEST_F(MainWindowJourney, TrayMenuHoldsEveryCommandInOrder)
{
    chooseFromTray(0);
    ASSERT_EQ(backend.menusShown().size(), 1u);
    const auto& entries = backend.menusShown()[0].entries;
    std::vector<std::string> top;
    for (const plat::MenuEntry& entry : entries)
        top.push_back(entry.kind == plat::MenuEntry::Kind::Separator ? "-" : entry.text);
    EXPECT_EQ(top,
        (std::vector<std::string> { "播放控制", "选择电台", "搜索电台", "-", "播放记录", "收藏列表", "-",
            "收藏当前电台", "-", "隐藏软件", "-", "最小化", "-", "下载更多优秀软件", "-", "退出" }));
    ASSERT_EQ(entries[0].kind, plat::MenuEntry::Kind::Submenu);
    std::vector<std::string> playback;
    for (const plat::MenuEntry& entry : entries[0].children)
        playback.push_back(entry.text);
    EXPECT_EQ(playback, (std::vector<std::string> { "上个电台", "播放", "下个电台" }));
}

TEST_F(MainWindowJourney, MenuButtonPopsUpTheTrayMenuAtThePointer)
{
    clickMenuButton();
    ASSERT_EQ(backend.menusShown().size(), 1u);
    EXPECT_EQ(backend.menusShown()[0].at, onScreen(mainWindow, 43, 139));
    EXPECT_EQ(backend.menusShown()[0].entries.size(), 16u);
}

TEST_F(MainWindowJourney, StatusCodesShowTheirTexts)
{
    clickNext(); // station 1 becomes current
    const std::string first = globals().stationTable[0].name;
    struct Case {
        int32_t code;
        std::string text;
    };
    const Case cases[] = {
        { 3, first },
        { 6, "正在缓冲音频数据" },
        { 8, "无法链接该电台" },
        { 2, "播放已暂停" },
        { 1, "播放已暂停" },
        { 9, "正在初始化网络环境" },
        { 10, "网络繁忙请稍后再试" },
        { 7, "未知状态: 7" },
        { 0, "未知状态: 0" },
        { 11, "未知状态: 11" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        report(c.code);
        EXPECT_EQ(statusText(), c.text);
    }
    // Only the playing report recorded the station.
    EXPECT_EQ(sections(recentFile()), (std::vector<std::string> { sectionOf(1) }));
}

TEST_F(MainWindowJourney, ChoosingAStationChangesTheLabelOnlyWhenThePlayerReports)
{
    clickNext();
    EXPECT_EQ(statusText(), "选择你喜欢的电台吧");
    EXPECT_FALSE(std::filesystem::exists(folder / u8"最近播放.K-MDB"));
    report(plat::PLAYSTATE_TRANSITIONING);
    EXPECT_EQ(statusText(), "正在初始化网络环境");
}

TEST_F(MainWindowJourney, PreviousAndNextStepThroughTheCatalogue)
{
    const auto urlOf = [](int32_t position) { return globals().stationTable.at(position - 1).url; };

    // Nothing chosen: previous does nothing, next plays station 1.
    clickPrevious();
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(player.writtenUrls().empty());
    clickNext();
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(player.url(), urlOf(1));
    EXPECT_EQ(globals().currentStationName, globals().stationTable[0].name);
    EXPECT_EQ(globals().currentFrequency, "Net");

    // Station 1: previous does nothing.
    clickPrevious();
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(player.writtenUrls().size(), 1u);

    // Across regions 21 and 22, from the buttons and from the tray.
    setStation(506, urlOf(506));
    EXPECT_EQ(globals().stationTable[505].regionId, "22");
    clickPrevious();
    EXPECT_EQ(current(), 505);
    EXPECT_EQ(globals().stationTable[504].regionId, "21");
    chooseFromTray(CommandNext);
    EXPECT_EQ(current(), 506);
    chooseFromTray(CommandPrevious);
    EXPECT_EQ(current(), 505);
    EXPECT_EQ(player.url(), urlOf(505));

    // The last station: next does nothing.
    setStation(781, urlOf(781));
    const std::size_t writes = player.writtenUrls().size();
    clickNext();
    chooseFromTray(CommandNext);
    EXPECT_EQ(current(), 781);
    EXPECT_EQ(player.writtenUrls().size(), writes);
    clickPrevious();
    EXPECT_EQ(current(), 780);
}

TEST_F(MainWindowJourney, HideTwiceBringsTheWindowBack)
{
    chooseFromTray(CommandHide);
    EXPECT_FALSE(plat::isWindowVisible(mainWindow));
    EXPECT_TRUE(plat::isIconic(mainWindow));
    EXPECT_TRUE(hideEntryChecked());
    EXPECT_EQ(backend.trayIcons().size(), 1u);

    chooseFromTray(CommandHide);
    EXPECT_TRUE(plat::isWindowVisible(mainWindow));
    EXPECT_FALSE(plat::isIconic(mainWindow));
    EXPECT_FALSE(hideEntryChecked());
    EXPECT_EQ(backend.nativeWindow(mainWindow)->show, plat::NativeShow::Normal);
}

TEST_F(MainWindowJourney, MinimiseThenHideThenShow)
{
    chooseFromTray(CommandMinimise);
    EXPECT_TRUE(plat::isIconic(mainWindow));
    EXPECT_TRUE(plat::isWindowVisible(mainWindow));
    EXPECT_FALSE(hideEntryChecked());

    chooseFromTray(CommandHide);
    EXPECT_FALSE(plat::isWindowVisible(mainWindow));
    EXPECT_TRUE(hideEntryChecked());

    chooseFromTray(CommandHide);
    EXPECT_TRUE(plat::isWindowVisible(mainWindow));
    EXPECT_FALSE(plat::isIconic(mainWindow));
}

// Minimising a hidden window must not bring it back: it stays hidden, the entry keeps
// its check mark, and "隐藏软件" still brings it back restored.
TEST_F(MainWindowJourney, MinimiseWhileHiddenKeepsItHidden)
{
    chooseFromTray(CommandHide);
    chooseFromTray(CommandMinimise);
    EXPECT_FALSE(plat::isWindowVisible(mainWindow));
    EXPECT_TRUE(plat::isIconic(mainWindow));
    EXPECT_TRUE(hideEntryChecked());
    EXPECT_EQ(backend.nativeWindow(mainWindow)->show, plat::NativeShow::Hidden);

    chooseFromTray(CommandHide);
    EXPECT_TRUE(plat::isWindowVisible(mainWindow));
    EXPECT_FALSE(plat::isIconic(mainWindow));
    EXPECT_FALSE(hideEntryChecked());
}

TEST_F(MainWindowJourney, PlaybackGoesOnWhileHidden)
{
    clickNext();
    chooseFromTray(CommandHide);
    report(plat::PLAYSTATE_PLAYING);
    EXPECT_EQ(statusText(), globals().stationTable[0].name);
    chooseFromTray(CommandNext);
    EXPECT_EQ(current(), 2);
}

TEST_F(MainWindowJourney, WebSiteCommandOpensTheSiteHost)
{
    chooseFromTray(CommandWebSite);
    EXPECT_EQ(backend.urisOpened(), (std::vector<std::string> { "http://www.quorlin.example" }));
}

TEST_F(MainWindowJourney, ExitCommandEndsTheLoopWithCodeZeroAndRemovesTheTrayIcon)
{
    chooseFromTray(CommandExit);
    EXPECT_TRUE(backend.trayIcons().empty());
    EXPECT_EQ(plat::runMessageLoop(), 0);
}

TEST_F(MainWindowJourney, CloseRequestEndsTheProgramInsteadOfClosingTheWindow)
{
    plat::sendMessage(mainWindow, plat::WM_CLOSE, 0, 0);
    EXPECT_TRUE(plat::isWindow(mainWindow));
    EXPECT_EQ(plat::runMessageLoop(), 0);
}

TEST_F(MainWindowJourney, WithoutAnExitTheLoopRunsUntilNothingCanArrive)
{
    // The headless desktop reports idle: the loop fails rather than ending quietly.
    EXPECT_EQ(plat::runMessageLoop(), -1);
}

TEST_F(MainWindowJourney, DraggingTheBackgroundMovesTheWindow)
{
    plat::Point from = onScreen(mainWindow, 30, 30);
    backend.drag(from, { from.x + 100, from.y + 40 }, 5);
    plat::Rect rect;
    plat::getWindowRect(mainWindow, rect);
    EXPECT_EQ(rect, (plat::Rect { 150, 90, 450, 250 }));
    EXPECT_EQ(current(), 0);
}

TEST_F(MainWindowJourney, ArrowButtonsTurnGreenUnderThePointer)
{
    // A pixel inside the previous button's ring, away from the arrows.
    const plat::Colorref normal = backend.windowPixel(mainWindow, 83, 68);
    moveTo(mainWindow, 83, 82);
    const plat::Colorref hover = backend.windowPixel(mainWindow, 83, 68);
    EXPECT_NE(normal, hover);
    const int green = (hover >> 8) & 0xFF;
    const int red = hover & 0xFF;
    EXPECT_GT(green, red);
}

} // namespace
