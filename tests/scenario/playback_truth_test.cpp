// Journeys of what the main window tells: the play switch and the tray entry offer
// what a click does in every transition (chooser, history, previous / next, the media
// session, a stream that ends, fails or finds no sound device), the volume shown for a
// moment and kept for the next start, the stream's title in the status line and the
// tray tooltip, and where the history files live.
#include "app/history.h"
#include "app/player_control.h"
#include "app/settings.h"
#include "app/status_line.h"
#include "app/volume_control.h"
#include "platform/core/timers.h"
#include "platform/text/code_page.h"
#include "tests/scenario/player_scenario.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using Call = plat::ScriptedMediaPlayer::Call;

std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// The state the desktop last saw.
class LastStateSession : public plat::MediaSession {
public:
    void setHandlers(plat::MediaSessionHandlers h) override { handlers = std::move(h); }
    // Each update replaces the one before, so tests see the latest state and not how often it was
    // sent.
    void update(const plat::MediaSessionState& state) override { m_state = state; }
    const plat::MediaSessionState& state() const override { return m_state; }
    // Public so that a test can call them in the desktop's place; they are empty until the
    // application has called setHandlers.
    plat::MediaSessionHandlers handlers;

private:
    plat::MediaSessionState m_state;
};

class PlaybackTruth : public PlayerScenario {
protected:
    // The session goes in before the base class creates the main window and comes out after the
    // base class has destroyed it, so the window never runs without it.
    void SetUp() override
    {
        setMediaSession(&session);
        PlayerScenario::SetUp();
    }
    void TearDown() override
    {
        PlayerScenario::TearDown();
        setMediaSession(nullptr);
    }
    // Needs at least one tray icon to exist, since the first entry is read without a check.
    std::string tooltip() const { return backend.trayIcons().begin()->second.tip; }
    // Pumps after the handler, so that anything it posted is done before the test looks.
    void fromDesktop(const std::function<void()>& handler)
    {
        handler();
        plat::pumpMessages();
    }
    // The notice's time is up.
    void noticeTimeUp()
    {
        // Makes the waiting timers due without a real delay; the pump then delivers them.
        plat::elapseTimersNow();
        plat::pumpMessages();
    }
    static std::string fileText(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    LastStateSession session;
};

TEST_F(PlaybackTruth, TheSwitchAndTheTrayEntryOfferWhatAClickDoes)
{
    // The steps run in order on one running player, each starting from the state the last one
    // left, so moving or removing a row changes what the rows after it test.
    struct Step {
        const char* name;
        std::function<void()> act;
        int32_t switchValue; // 1: shows stop, 0: shows play
        // Empty for the steps that are only reports, where no call to the player is checked.
        std::optional<Call> lastCall;
    };
    // The inner lambda copies state, because it runs long after reportState has returned.
    const auto reportState = [this](int32_t state) { return [this, state] { report(state); }; };
    const Step steps[] = {
        { "next chooses station 1: it connects", [this] { clickNext(); }, 1, Call::SetUrl },
        { "transitioning", reportState(9), 1, {} },
        { "buffering", reportState(6), 1, {} },
        { "playing", reportState(3), 1, {} },
        { "the stream ends", reportState(8), 0, {} },
        { "a click plays again", [this] { clickPlaySwitch(); }, 1, Call::Play },
        { "playing again", reportState(3), 1, {} },
        { "a click stops", [this] { clickPlaySwitch(); }, 0, Call::Stop },
        { "the player says stopped", reportState(1), 0, {} },
        { "next while stopped plays station 2", [this] { clickNext(); }, 1, Call::SetUrl },
        { "the server is busy", reportState(10), 0, {} },
        { "previous plays station 1", [this] { clickPrevious(); }, 1, Call::SetUrl },
        { "no sound device", reportState(plat::PLAYSTATE_NO_AUDIO_OUTPUT), 0, {} },
        { "the tray entry plays", [this] { chooseFromTray(CommandPlayStop); }, 1, Call::Play },
        { "the tray entry stops", [this] { chooseFromTray(CommandPlayStop); }, 0, Call::Stop },
        { "the desktop's play", [this] { fromDesktop(session.handlers.play); }, 1, Call::Play },
        { "the desktop's pause", [this] { fromDesktop(session.handlers.pause); }, 0, Call::Stop },
        { "the desktop's play-pause", [this] { fromDesktop(session.handlers.playPause); }, 1, Call::Play },
        { "the desktop's next", [this] { fromDesktop(session.handlers.next); }, 1, Call::SetUrl },
        { "cannot connect", reportState(8), 0, {} },
        { "the chooser's row",
            [this] {
                clickChooserButton();
                // Region 9 is the second button of the second row: 8 % 7 = 1 and 8 / 7 = 1, which
                // gives x = 6 + 56 + 25 = 87 and y = 50 + 40 + 15 = 105.
                clickRegion(9);
                clickChooserRow(1);
            },
            1, Call::SetUrl },
        { "the player stops by itself", reportState(1), 0, {} },
        { "a history row",
            [this] {
                report(3); // records the chooser's station
                // Stops the play again, so the history row has to turn the switch from 0 to 1.
                report(1);
                chooseFromTray(CommandPlayHistory);
                clickHistoryRow(appWindows().historyWindow, 1);
            },
            1, Call::SetUrl },
    };
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(playEntryCaption(), "播放");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(switchValue(), step.switchValue);
        // The caption names what a click would do, so it is the opposite of the current state: a
        // playing station offers stop.
        EXPECT_EQ(playEntryCaption(), step.switchValue == 1 ? "停止" : "播放");
        if (step.lastCall) {
            // Fatal, because back() on an empty list is undefined.
            ASSERT_FALSE(player.calls().empty());
            EXPECT_EQ(player.calls().back(), *step.lastCall);
        }
    }
}

TEST_F(PlaybackTruth, PlayWithNothingChosenPlaysNothingAndStillOffersPlay)
{
    clickPlaySwitch();
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(playEntryCaption(), "播放");
    chooseFromTray(CommandPlayStop);
    EXPECT_EQ(switchValue(), 0);
    // Covers start-up as well as both attempts: the player has recorded no call at all.
    EXPECT_TRUE(player.calls().empty());
}

TEST_F(PlaybackTruth, NoSoundDeviceIsSaidAndIsNoPlay)
{
    clickNext();
    // Gets a real play going first, so that the failure has a station name, a session status and a
    // switch to take back.
    report(plat::PLAYSTATE_PLAYING);
    report(plat::PLAYSTATE_NO_AUDIO_OUTPUT);
    EXPECT_EQ(statusText(), "无法打开声音设备");
    EXPECT_EQ(session.state().playbackStatus, plat::PlaybackStatus::Stopped);
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(tooltip(), "Quorlin在线广播电台\r\nwww.quorlin.example");
}

TEST_F(PlaybackTruth, TheVolumeShowsForAMomentThenWhatTheLineSaidBefore)
{
    clickNext();
    report(plat::PLAYSTATE_PLAYING);
    // What the status line says while this station plays without a title, and so what must return
    // after the notice.
    const std::string station = globals().stationTable[0].name;
    struct Case {
        const char* name;
        std::function<void()> change;
        int32_t volume;
    };
    // The cases build on each other from the default of 50, with 5 to a step: 50 + 5 = 55, then 55
    // - 10 = 45, then 45 + 150 is held at 100. The huge count times 5 does not fit in 32 bits and
    // must still end at 0, not wrap round.
    const Case cases[] = {
        { "one step up", [] { changeVolumeBy(1); }, 55 },
        { "two down", [] { changeVolumeBy(-2); }, 45 },
        { "past the top", [] { changeVolumeBy(30); }, 100 },
        { "a huge count", [] { changeVolumeBy(-2147483647); }, 0 },
        { "below the bottom", [] { setVolume(-5); }, 0 },
        { "a value", [] { setVolume(37); }, 37 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        plat::pumpMessages();
        EXPECT_EQ(player.settings().volume, c.volume);
        EXPECT_EQ(statusText(), "音量 " + std::to_string(c.volume) + "%");
        // The session counts volume from 0 to 1, so 55 is 0.55 there.
        EXPECT_DOUBLE_EQ(session.state().volume, c.volume / 100.0);
    }
    // After six notices in a row the line goes back to the station, not to an earlier notice.
    noticeTimeUp();
    EXPECT_EQ(statusText(), station);

    // A report that comes while the notice shows is what the line says after i
    changeVolumeBy(1);
    report(plat::PLAYSTATE_BUFFERING);
    // The last case left 37, and one step makes it 42.
    EXPECT_EQ(statusText(), "音量 42%");
    noticeTimeUp();
    EXPECT_EQ(statusText(), "正在缓冲音频数据");
}

TEST_F(PlaybackTruth, TheDesktopSetsTheVolumeAndTheStatusLineShowsIt)
{
    fromDesktop([this] { session.handlers.setVolume(0.8); });
    EXPECT_EQ(player.settings().volume, 80);
    EXPECT_EQ(statusText(), "音量 80%");
    // No station has been chosen, so the line returns to the prompt shown at the start.
    noticeTimeUp();
    EXPECT_EQ(statusText(), "选择你喜欢的电台吧");
}

TEST_F(PlaybackTruth, TheVolumeIsKeptInTheSettingsFile)
{
    setVolume(35);
    const auto file = folder / "xdg-config" / "quorlin-radio" / "settings.ini";
    // Nothing is pumped or closed between the change and this read, so setVolume itself must have
    // written the file.
    EXPECT_EQ(fileText(file), "[Player]\r\nVolume=35\r\n");
    EXPECT_EQ(readSettings().volume, 35);
}

TEST(VolumeSetting, OnlyAWholeNumberUpToAHundredIsAVolume)
{
    struct Case {
        const char* text;
        int32_t volume;
    };
    // Blanks around the number are accepted; anything else that is not a whole number from 0 to
    // 100 gives the default of 50. A value out of range is not pulled to the nearest end as
    // setVolume does: 101 gives 50, not 100.
    const Case cases[] = { { "0", 0 }, { "100", 100 }, { " 42 ", 42 }, { "", 50 }, { "101", 50 },
        { "-5", 50 }, { "4x", 50 }, { "99999999999", 50 }, { "1e2", 50 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseVolume(c.text), c.volume);
    }
}

// A player started with a volume left in the settings file.
class RememberedVolume : public PlayerScenario {
protected:
    void beforeMainWindow() override
    {
        const auto config = folder / "xdg-config" / "quorlin-radio";
        // The temporary folder starts without a config tree, and opening a file does not create
        // its folders.
        std::filesystem::create_directories(config);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the application reads it.
        std::ofstream(config / "settings.ini", std::ios::binary) << "[Player]\r\nVolume=20\r\n";
    }
};

TEST_F(RememberedVolume, TheNextStartPlaysAtTheVolumeLeft)
{
    EXPECT_EQ(player.settings().volume, 20);
    clickNext();
    // Starting a station must not put the volume back to the default.
    EXPECT_EQ(player.settings().volume, 20);
}

TEST_F(PlaybackTruth, TheStreamsTitleShowsInTheStatusLineAndTheTooltip)
{
    clickNext(); // 音乐之声
    report(plat::PLAYSTATE_PLAYING);
    EXPECT_EQ(tooltip(), "Quorlin在线广播电台\r\n音乐之声");
    struct Case {
        const char* name;
        std::string title; // UTF-8, as the player gives it
        std::string status; // GBK
        std::string tipLine;
    };
    // The label has room for 140 / 6 = 23 bytes. In the cut title the station name and dash take
    // 12, four characters 8 and the ellipsis 2, which makes 22; a fifth character would need 24.
    // The tooltip has no such limit and keeps the whole title. Each control character inside a
    // title becomes one blank, and one at the end is dropped.
    const Case cases[] = {
        { "a short title", utf8(u8"新闻"), "音乐之声 — 新闻", "新闻" },
        { "control characters become blanks", "Jazz\x01\tNight\x7f", "音乐之声 — Jazz  Night",
            "Jazz  Night" },
        { "cut at a character to what the label shows", utf8(u8"晚间新闻第一时段"), "音乐之声 — 晚间新闻…",
            "晚间新闻第一时段" },
        { "characters GBK lacks: GB18030's", utf8(u8"Ünï 😀"),
            "音乐之声 — " + plat::utf8ToGbk(utf8(u8"Ünï 😀")), plat::utf8ToGbk(utf8(u8"Ünï 😀")) },
        { "blanks only: no title", "   ", "音乐之声", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.reportNowPlaying(c.title);
        plat::pumpMessages();
        EXPECT_EQ(statusText(), c.status);
        EXPECT_LE(statusText().size(), 23u) << "140 pixels at half of 12 a byte";
        EXPECT_EQ(
            tooltip(), "Quorlin在线广播电台\r\n音乐之声" + (c.tipLine.empty() ? "" : "\r\n" + c.tipLine));
    }
    // Stopped: the line and the tooltip no longer name i
    player.reportNowPlaying(utf8(u8"新闻"));
    plat::pumpMessages();
    clickPlaySwitch();
    report(plat::PLAYSTATE_STOPPED);
    EXPECT_EQ(statusText(), "播放已暂停");
    EXPECT_EQ(tooltip(), "Quorlin在线广播电台\r\nwww.quorlin.example");
}

TEST_F(PlaybackTruth, ATitleWhileConnectingWaitsForThePlay)
{
    clickNext();
    report(plat::PLAYSTATE_BUFFERING);
    player.reportNowPlaying("Early");
    plat::pumpMessages();
    EXPECT_EQ(statusText(), "正在缓冲音频数据");
    report(plat::PLAYSTATE_PLAYING);
    // The title is not reported a second time, so the one that came during buffering must have
    // been kept.
    EXPECT_EQ(statusText(), "音乐之声 — Early");
}

TEST_F(PlaybackTruth, HistoryFilesLiveBesideAWritableProgramElseInTheDataFolder)
{
    const auto dataFolder = folder / "xdg-data" / "quorlin-radio";
    struct Case {
        const char* name;
        std::filesystem::path programFolder;
        std::filesystem::path expected;
    };
    std::filesystem::create_directories(folder / "program");
    std::ofstream(folder / "not-a-folder") << "x";
    // The second folder is never created and the third path is a plain file, so neither can take
    // the history files.
    const Case cases[] = {
        { "a writable program folder", folder / "program", folder / "program" },
        { "a program folder that is gone", folder / "gone", dataFolder },
        { "a program path that is a file", folder / "not-a-folder", dataFolder },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed while the application runs, so the place of the files has to be worked out anew
        // and not remembered from the start.
        plat::setProgramDirectory(c.programFolder.string());
        // The playing report writes the recent file and the tray command the favourites, so both
        // files are checked against the same rule.
        clickNext();
        report(plat::PLAYSTATE_PLAYING);
        chooseFromTray(CommandAddFavourite);
        EXPECT_EQ(plat::nativePath(recentFile()), (c.expected / u8"最近播放.K-MDB").string());
        EXPECT_FALSE(sections(recentFile()).empty());
        EXPECT_TRUE(std::filesystem::exists(c.expected / u8"收藏记录.K-MDB"));
    }
}

} // namespace
