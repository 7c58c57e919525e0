// Journeys by keyboard and wheel: the main window's keys (play / stop, stepping, the
// volume, the media keys, Ctrl+Q), Escape on every secondary window, the lists of the
// chooser, the history, the favourites and the search moved and played from the keys,
// the wheel on the main window and over the lists, and a text box keeping what is
// typed into it.
#include "app/history_windows.h"
#include "app/player_control.h"
#include "platform/core/edit_control.h"
#include "platform/core/focus.h"
#include "platform/core/keyboard.h"
#include "platform/net/scripted_station_directory.h"
#include "tests/scenario/player_scenario.h"

#include <algorithm>

namespace {

using Call = plat::ScriptedMediaPlayer::Call;

// Keyboard and wheel input on top of PlayerScenario. Each input helper sends its input through the
// backend and then pumps the messages, so an expectation on the next line already sees the result.
// Tests that need a key held down skip these helpers and call keyPress and keyRelease themselves.
class KeyboardJourney : public PlayerScenario {
protected:
    // The user brings the window to the front and presses the key there.
    void pressIn(plat::Hwnd window, uint32_t virtualKey, uint32_t modifiers = 0)
    {
        // Activation has to come first: the key call names no window, so without it the key would
        // go to whichever window was in front before.
        plat::activateWindow(window);
        backend.key(virtualKey, modifiers);
        plat::pumpMessages();
    }
    void pressInMain(uint32_t virtualKey, uint32_t modifiers = 0)
    {
        pressIn(mainWindow, virtualKey, modifiers);
    }
    // A wheel turn at a window-relative point.
    void wheelAt(plat::Hwnd window, int32_t x, int32_t y, int32_t delta)
    {
        // The backend takes desktop coordinates, so the window-relative point is converted on each
        // call, which also keeps it right after the window has moved.
        plat::Point at = onScreen(window, x, y);
        backend.wheel(at.x, at.y, delta);
        plat::pumpMessages();
    }
    int32_t volume() const { return player.settings().volume; }
    // The order of the two conditions matters: the message loop is entered only once the tray icon
    // has gone. With the icon still there the result is false and the loop is not run. The loop
    // must also return 0, since an idle desktop makes it return -1.
    bool programEnded() { return backend.trayIcons().empty() && plat::runMessageLoop() == 0; }
    void playStation(int32_t position)
    {
        // Positions count from 1 and the table from 0, so position 1 reads index 0. Position 0
        // would wrap to a huge index, and at() would throw instead of reading a wrong row.
        setStation(position, globals().stationTable.at(static_cast<std::size_t>(position) - 1).url);
        // Choosing a station is not yet playing it. The playing report stands in for the player's
        // answer, and it is also what puts the station into the history.
        report(plat::PLAYSTATE_PLAYING);
    }
};

TEST_F(KeyboardJourney, SpaceIsAClickOnThePlaySwitch)
{
    // With no station chosen, Right goes to station 1 and turns the switch on, which is why the
    // first Space below is expected to stop.
    pressInMain(plat::VK_RIGHT); // station 1
    ASSERT_EQ(current(), 1);
    struct Step {
        const char* name;
        int32_t switchValue;
        Call call;
        const char* caption;
    };
    // The rows depend on each other, as each press starts from the switch the one before left. The
    // caption names what the tray entry would do next, so it reads "播放" while the switch is at 0.
    const Step steps[] = {
        { "Space stops", 0, Call::Stop, "播放" },
        { "Space plays again", 1, Call::Play, "停止" },
        { "and stops", 0, Call::Stop, "播放" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        pressInMain(plat::VK_SPACE);
        EXPECT_EQ(switchValue(), step.switchValue);
        EXPECT_EQ(player.calls().back(), step.call);
        EXPECT_EQ(playEntryCaption(), step.caption);
    }
    // The switch's picture is the one a click leaves.
    const plat::Colorref keyed = backend.windowPixel(mainWindow, 150, 82);
    // The pixel was taken with the switch at 0. Space turns it to 1 and the click back to 0, so
    // both pictures compared belong to the same switch value, one reached by key and one by mouse.
    pressInMain(plat::VK_SPACE);
    clickPlaySwitch();
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(backend.windowPixel(mainWindow, 150, 82), keyed);
}

TEST_F(KeyboardJourney, AHeldKeyTogglesOnceButKeepsStepping)
{
    playStation(1);
    ASSERT_EQ(switchValue(), 1);
    plat::activateWindow(mainWindow);
    // Presses without a release between them are what a held key looks like. If each one toggled,
    // the switch would go 1, 0, 1, 0, 1 and end at 1 with two stops; ending at 0 with a single
    // Stop shows that only the first press counted.
    for (int i = 0; i < 4; ++i) // Space held: the desktop repeats it
        plat::keyPress(plat::VK_SPACE, 0);
    plat::keyRelease(plat::VK_SPACE, 0);
    plat::pumpMessages();
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(std::count(player.calls().begin(), player.calls().end(), Call::Stop), 1);
    for (int i = 0; i < 4; ++i) // Up held: four steps
        plat::keyPress(plat::VK_UP, 0);
    plat::keyRelease(plat::VK_UP, 0);
    // Here every repeat counts: 50 plus four steps of 5 is 70.
    EXPECT_EQ(volume(), 70);

    chooseFromTray(CommandChooseStation);
    const plat::Hwnd chooser = appWindows().chooserWindow;
    clickRegion(1);
    plat::activateWindow(chooser);
    // The list starts with row 1 selected, so three repeats of Down go through rows 2 and 3 to row
    // 4.
    for (int i = 0; i < 3; ++i) // Down held, then Enter held: one station, one close
        plat::keyPress(plat::VK_DOWN, 0);
    plat::keyRelease(plat::VK_DOWN, 0);
    // Counted after the moves and just before Enter, so the one extra address expected below can
    // only come from Enter. Two presses without a release must still start one station, not two.
    const size_t urlsBefore = player.writtenUrls().size();
    plat::keyPress(plat::VK_RETURN, 0);
    plat::keyPress(plat::VK_RETURN, 0);
    plat::pumpMessages();
    EXPECT_FALSE(plat::isWindow(chooser));
    EXPECT_EQ(player.writtenUrls().size(), urlsBefore + 1);
    EXPECT_EQ(current(), 4); // region 1's fourth row
    plat::keyRelease(plat::VK_RETURN, 0);
}

TEST_F(KeyboardJourney, ArrowsAndMediaKeysStepThroughTheStations)
{
    playStation(5);
    struct Step {
        const char* name;
        uint32_t key;
        int32_t station;
    };
    // The expected stations run on from station 5: 6, 7, 6, 7, 6. The media keys share the arrows'
    // stepping, and Home repeats the 6 before it because it must leave the station and its address
    // alone.
    const Step steps[] = {
        { "Right", plat::VK_RIGHT, 6 },
        { "Right", plat::VK_RIGHT, 7 },
        { "Left", plat::VK_LEFT, 6 },
        { "the media key next", plat::VK_MEDIA_NEXT_TRACK, 7 },
        { "the media key previous", plat::VK_MEDIA_PREV_TRACK, 6 },
        { "Home is no station key", plat::VK_HOME, 6 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        pressInMain(step.key);
        EXPECT_EQ(current(), step.station);
        EXPECT_EQ(player.url(), globals().stationTable.at(static_cast<std::size_t>(step.station) - 1).url);
    }
    // The playing report in playStation left the switch on, so this toggle is a stop.
    pressInMain(plat::VK_MEDIA_PLAY_PAUSE);
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(player.calls().back(), Call::Stop);
}

TEST_F(KeyboardJourney, UpDownAndTheWheelSetTheVolumeInStepsOfFive)
{
    ASSERT_EQ(volume(), 50);
    struct Step {
        const char* name;
        uint32_t key; // 0: the wheel
        int32_t times; // key presses, or the wheel's notches (negative: towards the user)
        int32_t volume;
    };
    // Each volume follows from the row before. From 50 the keys give 55, 65 and 60; twelve more
    // would reach 120 and are held at 100. The wheel then takes off 5 and 15, leaving 80. Thirty
    // presses down would go to -70 and are held at 0, and the last notch gives 5.
    const Step steps[] = {
        { "Up", plat::VK_UP, 1, 55 },
        { "Up twice", plat::VK_UP, 2, 65 },
        { "Down", plat::VK_DOWN, 1, 60 },
        { "Up past the top", plat::VK_UP, 12, 100 },
        { "the wheel towards the user", 0, -1, 95 },
        { "three notches at once", 0, -3, 80 },
        { "Down past the bottom", plat::VK_DOWN, 30, 0 },
        { "a notch away from the user", 0, 1, 5 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.key != 0) {
            for (int32_t i = 0; i < step.times; ++i)
                pressInMain(step.key);
        } else {
            // All notches go out as one turn, so a delta of three times WHEEL_DELTA has to count
            // as three steps of 5 and not as one.
            wheelAt(mainWindow, 20, 20, step.times * plat::WHEEL_DELTA);
        }
        EXPECT_EQ(volume(), step.volume);
    }
    // Over a control the wheel still sets the volume; part of a notch does nothing.
    wheelAt(mainWindow, 150, 82, plat::WHEEL_DELTA);
    EXPECT_EQ(volume(), 10);
    wheelAt(mainWindow, 150, 82, 60);
    EXPECT_EQ(volume(), 10);
}

TEST_F(KeyboardJourney, CtrlQEndsTheProgramAsExitDoesAndQAloneDoesNothing)
{
    // The tray icon serves as the sign of a running program: it must survive Q alone and Q with
    // Shift, and be gone after Ctrl+Q.
    pressInMain('Q');
    pressInMain('Q', plat::ModifierShift);
    EXPECT_FALSE(backend.trayIcons().empty());
    chooseFromTray(CommandChooseStation);
    pressIn(appWindows().chooserWindow, 'Q', plat::ModifierControl); // from any window
    EXPECT_TRUE(programEnded());
}

TEST_F(KeyboardJourney, EscapeClosesEverySecondaryWindowAsItsCloseButton)
{
    struct Case {
        const char* name;
        uint32_t command;
        plat::Hwnd AppWindows::*handle;
    };
    // Member pointers let one loop read the right handle of each window, once after the command
    // has opened it and again after Escape, when it must be back at 0 as well as the window being
    // gone.
    const Case cases[] = {
        { "chooser", CommandChooseStation, &AppWindows::chooserWindow },
        { "history", CommandPlayHistory, &AppWindows::historyWindow },
        { "favourites", CommandFavourites, &AppWindows::favouritesWindow },
        { "search", CommandSearchStations, &AppWindows::searchWindow },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseFromTray(c.command);
        const plat::Hwnd window = appWindows().*c.handle;
        ASSERT_NE(window, 0u);
        // The search box has the keys until a click on the list takes them.
        if (c.command == CommandSearchStations)
            clickAt(window, 6 + 386 - 15, 106 + 15);
        // Space goes first to show that it neither closes the window nor reaches the play switch;
        // the checks after the loop confirm that no Play was called.
        pressIn(window, plat::VK_SPACE);
        ASSERT_TRUE(plat::isWindow(window));
        pressIn(window, plat::VK_ESCAPE);
        EXPECT_FALSE(plat::isWindow(window));
        EXPECT_EQ(appWindows().*c.handle, 0u);
    }
    pressInMain(plat::VK_ESCAPE); // the main window has no close button
    EXPECT_TRUE(plat::isWindow(mainWindow));
    EXPECT_EQ(switchValue(), 0); // Space in the secondary windows did not play
    EXPECT_EQ(std::count(player.calls().begin(), player.calls().end(), Call::Play), 0);
}

TEST_F(KeyboardJourney, TheChoosersKeysMoveThroughARegionAndEnterPlaysTheRow)
{
    clickChooserButton();
    const plat::Hwnd chooser = appWindows().chooserWindow;
    clickRegion(1); // 38 stations, six shown
    ASSERT_EQ(listOf(chooser)->rows.size(), 38u);
    ASSERT_EQ(listOf(chooser)->selectedRow, 1); // shown selected as it is drawn
    struct Step {
        const char* name;
        uint32_t key;
        int32_t selected;
        int32_t offset;
    };
    // Rows count from 1, and the offset is the number of rows scrolled off the top. With 38 rows
    // and six shown the largest offset is 38 - 6 = 32. Page Up goes from 38 to 32 and scrolls just
    // enough to show it first, at offset 31. Page Down goes from 1 to 7, shown last at offset 1,
    // and Up to 6 needs no scrolling.
    const Step steps[] = {
        { "Down", plat::VK_DOWN, 2, 0 },
        { "End", plat::VK_END, 38, 32 },
        { "Page Up", plat::VK_PRIOR, 32, 31 },
        { "Home", plat::VK_HOME, 1, 0 },
        { "Page Down", plat::VK_NEXT, 7, 1 },
        { "Up", plat::VK_UP, 6, 1 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        pressIn(chooser, step.key);
        EXPECT_EQ(listOf(chooser)->selectedRow, step.selected);
        EXPECT_EQ(listOf(chooser)->rowOffset, step.offset);
        // Moving the selection must not start a station; only Enter below writes an address.
        EXPECT_TRUE(player.writtenUrls().empty());
    }
    // Index 5 is row 6, where the steps ended. The row is copied because Enter closes the chooser,
    // and its list cannot be read after that.
    const SkinListRow row = listOf(chooser)->rows[5];
    pressIn(chooser, plat::VK_RETURN);
    EXPECT_FALSE(plat::isWindow(chooser)); // as a row click: played and closed
    EXPECT_EQ(current(), static_cast<int32_t>(row.rowValue));
    EXPECT_EQ(player.url(), row.rowTag);
}

TEST_F(KeyboardJourney, TheWheelScrollsTheChoosersListAndLeavesTheVolume)
{
    clickChooserButton();
    const plat::Hwnd chooser = appWindows().chooserWindow;
    clickRegion(1);
    struct Step {
        const char* name;
        int32_t x, y, notches;
        int32_t offset;
    };
    // A notch moves three rows: 3, then 3 + 12 = 15. Forty notches would reach 135 and stop at 32,
    // the last offset that still fills the six rows; one notch back gives 29. Over the region
    // buttons the list keeps its 29.
    const Step steps[] = {
        { "a notch down", 100, 300, -1, 3 },
        { "four more", 100, 300, -4, 15 },
        { "to the end", 100, 300, -40, 32 },
        { "a notch up", 100, 300, 1, 29 },
        { "over the region buttons", 30, 60, -1, 29 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        wheelAt(chooser, step.x, step.y, step.notches * plat::WHEEL_DELTA);
        EXPECT_EQ(listOf(chooser)->rowOffset, step.offset);
    }
    EXPECT_EQ(volume(), 50);
    EXPECT_TRUE(player.writtenUrls().empty());
}

TEST_F(KeyboardJourney, EnterPlaysTheSelectedHistoryRow)
{
    playStation(40);
    playStation(3);
    playStation(700);
    chooseFromTray(CommandPlayHistory);
    const plat::Hwnd history = appWindows().historyWindow;
    // End and then Up reach the middle one of the three rows, which is station 3 whether the
    // newest or the oldest comes first.
    pressIn(history, plat::VK_END);
    pressIn(history, plat::VK_UP);
    pressIn(history, plat::VK_RETURN);
    EXPECT_FALSE(plat::isWindow(history));
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(player.url(), globals().stationTable.at(2).url);
}

TEST_F(KeyboardJourney, EnterOnAFavouriteOpensItsMenuAsAClickDoes)
{
    // The add command takes the current station, so each one is made current before it is added.
    for (int32_t position : { 100, 200 }) {
        setStation(position, globals().stationTable.at(static_cast<std::size_t>(position) - 1).url);
        chooseFromTray(CommandAddFavourite);
    }
    chooseFromTray(CommandFavourites);
    const plat::Hwnd favourites = appWindows().favouritesWindow;
    // Every tray command shows a menu of its own, so the favourite's menu is told apart by the
    // count growing from here.
    const size_t menusBefore = backend.menusShown().size();
    pressIn(favourites, plat::VK_DOWN);
    EXPECT_EQ(backend.menusShown().size(), menusBefore); // moving opens nothing
    // The choice must be queued before Enter, because the menu opens and is answered while that
    // key is being handled.
    backend.queueMenuChoice(CommandPlayFavourite);
    pressIn(favourites, plat::VK_RETURN);
    ASSERT_EQ(backend.menusShown().size(), menusBefore + 1);
    EXPECT_EQ(backend.menusShown().back().owner, favourites);
    EXPECT_EQ(backend.menusShown().back().entries.at(0).text, "播放该电台");
    EXPECT_FALSE(plat::isWindow(favourites));
    EXPECT_EQ(current(), 200);
}

// Opens the search window on a scripted directory and finds its text box, so the tests can tell
// keys that belong to the box from keys that belong to the result list.
class SearchKeyboardJourney : public KeyboardJourney {
protected:
    void beforeMainWindow() override { setStationDirectory(&directory); }
    void SetUp() override
    {
        KeyboardJourney::SetUp();
        chooseFromTray(CommandSearchStations);
        window = appWindows().searchWindow;
        ASSERT_NE(window, 0u);
        const SkinWindowRecord* record
            = globals().skinRegistry->window(globals().skinLookup->findSkinWindow(window, 0, 0));
        ASSERT_NE(record, nullptr);
        edit = record->controls.at<SkinEdit>(1)->editWindow;
    }
    // The id is built from the name, so stations with different names get different ids: "Jazz 24"
    // becomes "uuid-Jazz 24".
    static plat::DirectoryStation station(const std::string& name, const std::string& url)
    {
        plat::DirectoryStation s;
        s.name = name;
        s.url = url;
        s.stationUuid = "uuid-" + name;
        return s;
    }
    plat::ScriptedStationDirectory directory;
    plat::Hwnd window = 0;
    plat::Hwnd edit = 0;
};

TEST_F(SearchKeyboardJourney, KeysTypedIntoTheTextBoxAreTheTextBoxs)
{
    ASSERT_EQ(plat::getFocus(), edit);
    // Outside a text box these keys have effects elsewhere in these journeys: Space and Enter
    // play, Escape closes, the arrows step or change the volume. The checks below look for each of
    // those effects.
    for (uint32_t key : { plat::VK_SPACE, plat::VK_ESCAPE, plat::VK_UP, plat::VK_DOWN, plat::VK_LEFT,
             plat::VK_RETURN, plat::VK_MEDIA_NEXT_TRACK })
        pressIn(window, key);
    pressIn(window, 'Q', plat::ModifierControl);
    plat::nativeEditTyped(edit, "a b");
    plat::pumpMessages();
    EXPECT_TRUE(plat::isWindow(window));
    EXPECT_EQ(plat::getWindowText(edit), "a b");
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(std::count(player.calls().begin(), player.calls().end(), Call::Play), 0);
    EXPECT_EQ(volume(), 50);
    EXPECT_EQ(current(), 0);
    EXPECT_FALSE(backend.trayIcons().empty());
    EXPECT_TRUE(directory.searches.empty()); // the Enter key is no typed CR
}

TEST_F(SearchKeyboardJourney, AClickOnTheResultsGivesThemTheKeys)
{
    // The carriage return at the end of the typed text starts the search, and the list stays
    // without results until the directory answers below.
    plat::nativeEditTyped(edit, "Jazz\r");
    plat::pumpMessages();
    plat::DirectoryResult result;
    result.stations = { station("Jazz 24", "http://jazz.test/24"), station("Jazz 25", "http://jazz.test/25"),
        station("Jazz 26", "http://jazz.test/26") };
    directory.answer(result);
    ASSERT_EQ(listOf(window)->rows.size(), 3u);
    pressIn(window, plat::VK_DOWN); // still the text box's
    EXPECT_EQ(listOf(window)->selectedRow, 1);

    clickAt(window, 6 + 386 - 15, 106 + 15); // the list's up arrow: plays nothing
    EXPECT_NE(plat::getFocus(), edit);
    // End selects row 3 and Up row 2, so Enter has to play "Jazz 25", the middle answer.
    pressIn(window, plat::VK_END);
    pressIn(window, plat::VK_UP);
    EXPECT_EQ(listOf(window)->selectedRow, 2);
    EXPECT_TRUE(player.writtenUrls().empty());
    pressIn(window, plat::VK_RETURN);
    EXPECT_FALSE(plat::isWindow(window));
    EXPECT_EQ(player.url(), "http://jazz.test/25");
    // A search result brings its own name, which need not be in the station table.
    EXPECT_EQ(globals().currentStationName, "Jazz 25");
}

} // namespace
