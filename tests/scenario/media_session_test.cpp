// The player's media session on the desktop through a recording fake: the state it
// publishes after each step, switch, status report, now-playing title and volume
// change; the commands of the desktop, which run from the message loop through the
// main window with the operations the buttons and the tray use; the catalogue's ends.
#include "app/media_session_bridge.h"
#include "app/player_control.h"
#include "platform/text/code_page.h"
#include "tests/scenario/player_scenario.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::PlaybackStatus;
using Call = plat::ScriptedMediaPlayer::Call;

std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// Keeps every state published that differs from the one before, as a desktop sees it.
class RecordingMediaSession : public plat::MediaSession {
public:
    void setHandlers(plat::MediaSessionHandlers h) override { handlers = std::move(h); }
    void update(const plat::MediaSessionState& state) override
    {
        if (state == m_state)
            return;
        m_state = state;
        published.push_back(state);
    }
    const plat::MediaSessionState& state() const override { return m_state; }

    plat::MediaSessionHandlers handlers;
    std::vector<plat::MediaSessionState> published;

private:
    plat::MediaSessionState m_state;
};

class MediaSessionJourney : public PlayerScenario {
protected:
    void SetUp() override
    {
        setMediaSession(&session);
        PlayerScenario::SetUp();
    }

    // A command from the desktop: the session calls the handler inside the bus's
    // callback; the command itself runs when the message loop gets to it.
    void fromDesktop(const std::function<void()>& handler)
    {
        ASSERT_TRUE(handler);
        handler();
        plat::pumpMessages();
    }

    const plat::MediaSessionState& published() const { return session.state(); }
    static std::string stationName(int32_t position)
    {
        return plat::gbkToUtf8(globals().stationTable.at(static_cast<size_t>(position) - 1).name);
    }
    static const std::string& stationUrl(int32_t position)
    {
        return globals().stationTable.at(static_cast<size_t>(position) - 1).url;
    }
    int32_t stationCount() const { return static_cast<int32_t>(globals().stationTable.size()); }

    RecordingMediaSession session;
};

TEST_F(MediaSessionJourney, StartsStoppedWithNothingChosen)
{
    const plat::MediaSessionHandlers& h = session.handlers;
    for (bool installed : { bool(h.next), bool(h.previous), bool(h.playPause), bool(h.play), bool(h.pause),
             bool(h.stop), bool(h.raise), bool(h.quit), bool(h.setVolume) })
        EXPECT_TRUE(installed);
    ASSERT_EQ(session.published.size(), 1u);
    const plat::MediaSessionState& s = published();
    EXPECT_EQ(s.playbackStatus, PlaybackStatus::Stopped);
    EXPECT_EQ(s.trackId, "");
    EXPECT_EQ(s.title, "");
    EXPECT_EQ(s.url, "");
    EXPECT_TRUE(s.canGoNext) << "next plays station 1";
    EXPECT_FALSE(s.canGoPrevious);
    EXPECT_DOUBLE_EQ(s.volume, 0.5);
}

TEST_F(MediaSessionJourney, EachStationIsATrackNamedAfterIt)
{
    clickNext();
    EXPECT_EQ(published().trackId, "/org/quorlin/radio/station/1");
    EXPECT_EQ(published().title, stationName(1));
    EXPECT_EQ(published().album, "");
    EXPECT_EQ(published().url, stationUrl(1));
    EXPECT_TRUE(published().canGoNext);
    EXPECT_FALSE(published().canGoPrevious);

    chooseFromTray(CommandNext);
    EXPECT_EQ(published().trackId, "/org/quorlin/radio/station/2");
    EXPECT_EQ(published().title, stationName(2));
    EXPECT_TRUE(published().canGoPrevious);

    // The name is published as UTF-8 whatever the catalogue holds.
    setStation(31, stationUrl(31));
    EXPECT_EQ(published().title, "CRI Round the Clock");
    EXPECT_EQ(published().url, "http://192.0.2.21/fm/criround.mp3");
}

TEST_F(MediaSessionJourney, NextAndPreviousStepAsTheButtonsDo)
{
    fromDesktop(session.handlers.next);
    EXPECT_EQ(current(), 1);
    fromDesktop(session.handlers.next);
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(player.writtenUrls(), (std::vector<std::string> { stationUrl(1), stationUrl(2) }));
    fromDesktop(session.handlers.previous);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(published().trackId, "/org/quorlin/radio/station/1");
    // The status label answers the player as it does for a click.
    report(plat::PLAYSTATE_PLAYING);
    EXPECT_EQ(statusText(), globals().stationTable[0].name);
}

TEST_F(MediaSessionJourney, CommandsRunFromTheLoopNeverInsideTheCallback)
{
    session.handlers.next();
    session.handlers.playPause();
    session.handlers.setVolume(0.3);
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(player.calls().empty());
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(player.settings().volume, 50);
    plat::pumpMessages();
    EXPECT_EQ(current(), 1);
    // Station 1 was connecting, so play-pause stopped it.
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(player.calls().back(), plat::ScriptedMediaPlayer::Call::Stop);
    EXPECT_EQ(player.settings().volume, 30);
}

TEST_F(MediaSessionJourney, EndsOfTheCatalogue)
{
    clickNext();
    fromDesktop(session.handlers.previous);
    EXPECT_EQ(current(), 1) << "no previous station before the first";
    EXPECT_FALSE(published().canGoPrevious);

    const int32_t last = stationCount();
    setStation(last, stationUrl(last));
    EXPECT_FALSE(published().canGoNext);
    EXPECT_TRUE(published().canGoPrevious);
    player.clearRecord();
    fromDesktop(session.handlers.next);
    EXPECT_EQ(current(), last);
    EXPECT_TRUE(player.writtenUrls().empty());

    fromDesktop(session.handlers.previous);
    EXPECT_EQ(current(), last - 1);
    EXPECT_TRUE(published().canGoNext);
}

TEST_F(MediaSessionJourney, PlayPauseIsTheTrayEntry)
{
    clickNext();
    fromDesktop(session.handlers.playPause);
    EXPECT_EQ(switchValue(), 0);
    EXPECT_EQ(playEntryCaption(), "播放");
    EXPECT_EQ(player.calls().back(), Call::Stop);

    fromDesktop(session.handlers.playPause);
    EXPECT_EQ(switchValue(), 1);
    EXPECT_EQ(playEntryCaption(), "停止");
    EXPECT_EQ(player.calls().back(), Call::Play);
}

TEST_F(MediaSessionJourney, PlayAndStopPutTheSwitchWhereTheyMean)
{
    clickNext();
    // Stop, and pause (a station cannot pause), whatever the switch showed.
    for (auto stop : { &plat::MediaSessionHandlers::stop, &plat::MediaSessionHandlers::pause }) {
        fromDesktop(session.handlers.*stop);
        EXPECT_EQ(switchValue(), 0);
        EXPECT_EQ(playEntryCaption(), "播放");
        EXPECT_EQ(player.calls().back(), Call::Stop);
    }

    fromDesktop(session.handlers.play);
    EXPECT_EQ(switchValue(), 1);
    EXPECT_EQ(playEntryCaption(), "停止");
    EXPECT_EQ(player.calls().back(), Call::Play);

    // Playing already: play changes nothing and does not restart the stream.
    report(plat::PLAYSTATE_PLAYING);
    player.clearRecord();
    fromDesktop(session.handlers.play);
    EXPECT_TRUE(player.calls().empty());
    EXPECT_EQ(switchValue(), 1);

    // The switch already at 1 while the stream failed: play starts it again.
    report(plat::PLAYSTATE_MEDIA_ENDED);
    fromDesktop(session.handlers.play);
    EXPECT_EQ(player.calls(), (std::vector<Call> { Call::Play }));
}

TEST_F(MediaSessionJourney, PlayStatesGiveThePlaybackStatus)
{
    clickNext();
    struct Case {
        int32_t code;
        PlaybackStatus status;
    };
    const Case cases[] = {
        { 3, PlaybackStatus::Playing },
        { 2, PlaybackStatus::Paused },
        { 1, PlaybackStatus::Stopped },
        { 3, PlaybackStatus::Playing },
        { 6, PlaybackStatus::Stopped },
        { 8, PlaybackStatus::Stopped },
        { 9, PlaybackStatus::Stopped },
        { 10, PlaybackStatus::Stopped },
        { 0, PlaybackStatus::Stopped },
        { 7, PlaybackStatus::Stopped },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        report(c.code);
        EXPECT_EQ(published().playbackStatus, c.status);
    }
}

TEST_F(MediaSessionJourney, TheStreamsTitleGoesToTheSessionAndTheStatusLine)
{
    setStation(31, stationUrl(31));
    report(plat::PLAYSTATE_PLAYING);
    const std::string label = statusText();

    player.reportNowPlaying(utf8(u8"晚间新闻 – 第一时段"));
    EXPECT_EQ(published().title, "CRI Round the Clock") << "before the loop delivers it";
    plat::pumpMessages();
    EXPECT_EQ(published().title, utf8(u8"晚间新闻 – 第一时段"));
    EXPECT_EQ(published().album, "CRI Round the Clock");
    EXPECT_EQ(published().trackId, "/org/quorlin/radio/station/31");
    EXPECT_NE(statusText(), label) << "the status line shows the track too (status_line_test)";
    EXPECT_EQ(statusText().rfind(label, 0), 0u);
    EXPECT_EQ(plat::getWindowText(mainWindow), "Quorlin在线广播电台");

    // Another station: its name again until its stream names a track.
    clickNext();
    plat::pumpMessages();
    EXPECT_EQ(published().title, stationName(32));
    EXPECT_EQ(published().album, "");

    // A title of the stream that was dropped never shows.
    player.reportNowPlaying("stale");
    clickNext();
    plat::pumpMessages();
    EXPECT_EQ(published().title, stationName(33));
}

TEST_F(MediaSessionJourney, TheTitleGoesWhenTheSwitchStopsTheStream)
{
    clickNext();
    player.reportNowPlaying("Jazz Hour");
    plat::pumpMessages();
    EXPECT_EQ(published().title, "Jazz Hour");
    clickPlaySwitch();
    plat::pumpMessages();
    EXPECT_EQ(published().title, stationName(1));
    EXPECT_EQ(published().album, "");
}

TEST_F(MediaSessionJourney, VolumeFromTheDesktopSetsTheComponent)
{
    struct Case {
        double asked;
        int32_t component;
        double published;
    };
    const Case cases[] = {
        { 0.3, 30, 0.3 },
        { 1.0, 100, 1.0 },
        { 0.0, 0, 0.0 },
        { 0.256, 26, 0.26 },
        { 1.7, 100, 1.0 },
        { -0.4, 0, 0.0 },
        { 0.5, 50, 0.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        session.handlers.setVolume(c.asked);
        plat::pumpMessages();
        EXPECT_EQ(player.settings().volume, c.component);
        EXPECT_DOUBLE_EQ(published().volume, c.published);
    }
    // No number: nothing is asked of the component.
    session.handlers.setVolume(std::nan(""));
    plat::pumpMessages();
    EXPECT_EQ(player.settings().volume, 50);
    // The rest of the settings stay the layout's.
    EXPECT_TRUE(player.settings().autoStart);
    EXPECT_EQ(player.settings().uiMode, "none");
}

TEST_F(MediaSessionJourney, RaiseBringsBackAHiddenOrMinimisedWindow)
{
    chooseFromTray(CommandHide);
    ASSERT_FALSE(plat::isWindowVisible(mainWindow));
    fromDesktop(session.handlers.raise);
    EXPECT_TRUE(plat::isWindowVisible(mainWindow));
    EXPECT_FALSE(plat::isIconic(mainWindow));
    EXPECT_FALSE(hideEntryChecked()) << "the entry follows the window";

    chooseFromTray(CommandMinimise);
    ASSERT_TRUE(plat::isIconic(mainWindow));
    fromDesktop(session.handlers.raise);
    EXPECT_FALSE(plat::isIconic(mainWindow));
    EXPECT_EQ(backend.nativeWindow(mainWindow)->show, plat::NativeShow::Normal);
    EXPECT_FALSE(hideEntryChecked());
}

TEST_F(MediaSessionJourney, QuitEndsTheProgramAsExitDoes)
{
    fromDesktop(session.handlers.quit);
    EXPECT_TRUE(backend.trayIcons().empty());
    EXPECT_EQ(plat::runMessageLoop(), 0);
}

} // namespace
