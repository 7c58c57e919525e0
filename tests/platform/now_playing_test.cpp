// The media player's now-playing title through the scripted stand-in and the status
// channel: titles reach the host from the message loop (also from other threads), a
// title of a stream that a write, play or stop dropped never arrives, every new stream
// starts without a title and the host hears of it, and only a change raises the event.
#include "platform/media/scripted_media_player.h"
#include "window_test_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Delivery = plat::ScriptedMediaPlayer::Delivery;

constexpr uint32_t statusMessage = plat::WM_USER + 77;
constexpr uint32_t titleMessage = plat::WM_USER + 78;

struct TitleEvent {
    std::string title; // what nowPlaying() said inside the handler
    std::thread::id thread;
};

const plat::MediaPlayer* observed = nullptr;
std::vector<TitleEvent> events;

plat::Lresult hostProc(plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    if (message == titleMessage) {
        events.push_back({ observed ? observed->nowPlaying() : "?", std::this_thread::get_id() });
        return 0;
    }
    return plat::defWindowProc(window, message, wParam, lParam);
}

class NowPlayingTest : public plattest::WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        plat::WindowClass hostClass;
        hostClass.className = "NowPlayingHost";
        hostClass.windowProc = hostProc;
        ASSERT_NE(plat::registerClass(hostClass), 0u);
        host = plat::createWindow(0, "NowPlayingHost", "", plat::WS_POPUP, 0, 0, 200, 100, 0, 0, nullptr);
        ASSERT_NE(host, 0u);
        player = std::make_unique<plat::ScriptedMediaPlayer>();
        observed = player.get();
        events.clear();
        ASSERT_EQ(player->setStatusChangeHandler(host, statusMessage), 1);
        ASSERT_EQ(player->setNowPlayingHandler(host, titleMessage), 1);
        player->setUrl("http://192.0.2.21/fm/criround.mp3");
    }
    void TearDown() override
    {
        player.reset();
        observed = nullptr;
        WindowSystemTest::TearDown();
    }

    std::vector<std::string> titlesSeen() const
    {
        std::vector<std::string> titles;
        for (const TitleEvent& e : events)
            titles.push_back(e.title);
        return titles;
    }

    plat::Hwnd host = 0;
    std::unique_ptr<plat::ScriptedMediaPlayer> player;
};

TEST_F(NowPlayingTest, QueuedTitleArrivesFromTheLoop)
{
    EXPECT_EQ(player->nowPlaying(), "");
    player->reportNowPlaying("Evening News");
    EXPECT_TRUE(events.empty()) << "raised inside the report";
    EXPECT_EQ(player->nowPlaying(), "");
    plat::pumpMessages();
    EXPECT_EQ(titlesSeen(), (std::vector<std::string> { "Evening News" }));
    EXPECT_EQ(player->nowPlaying(), "Evening News");
}

TEST_F(NowPlayingTest, OnlyAChangeRaisesTheEvent)
{
    player->reportNowPlaying("Evening News", Delivery::Immediate);
    player->reportNowPlaying("Evening News", Delivery::Immediate);
    player->reportNowPlaying("Evening News");
    plat::pumpMessages();
    player->reportNowPlaying("Jazz Hour");
    plat::pumpMessages();
    EXPECT_EQ(titlesSeen(), (std::vector<std::string> { "Evening News", "Jazz Hour" }));
}

TEST_F(NowPlayingTest, OfSeveralWaitingTitlesTheNewestWins)
{
    player->reportNowPlaying("first");
    player->reportNowPlaying("second");
    player->reportNowPlaying("third");
    plat::pumpMessages();
    EXPECT_EQ(titlesSeen(), (std::vector<std::string> { "third" }));
}

TEST_F(NowPlayingTest, ANewStreamStartsWithoutATitleAndDropsTheOldOnesWaiting)
{
    struct Case {
        const char* name;
        void (*drop)(plat::ScriptedMediaPlayer&);
    };
    const Case cases[] = {
        { "a new URL", [](plat::ScriptedMediaPlayer& p) { p.setUrl("http://192.0.2.22/"); } },
        { "play", [](plat::ScriptedMediaPlayer& p) { p.play(); } },
        { "stop", [](plat::ScriptedMediaPlayer& p) { p.stop(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->reportNowPlaying("old title", Delivery::Immediate);
        events.clear();
        player->reportNowPlaying("stale title");
        c.drop(*player);
        EXPECT_EQ(player->nowPlaying(), "") << "at once, for whoever reads it next";
        EXPECT_TRUE(events.empty()) << "never from inside the call";
        plat::pumpMessages();
        EXPECT_EQ(titlesSeen(), (std::vector<std::string> { "" }));
        EXPECT_EQ(player->nowPlaying(), "");
    }
}

TEST_F(NowPlayingTest, ANewStreamWithoutATitleRaisesNothing)
{
    player->setUrl("http://192.0.2.22/");
    player->stop();
    plat::pumpMessages();
    EXPECT_TRUE(events.empty());
}

TEST_F(NowPlayingTest, TitlesFromOtherThreadsAreDeliveredOnTheUiThread)
{
    plat::MediaStatusChannel channel;
    ASSERT_EQ(channel.attach(host, statusMessage), 1);
    ASSERT_EQ(channel.attachTitle(host, titleMessage), 1);
    uint32_t generation = channel.beginGeneration();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&channel, generation, t] {
            for (int i = 0; i < 50; ++i)
                channel.postTitle(generation, "title " + std::to_string(t) + "." + std::to_string(i));
        });
    for (std::thread& thread : threads)
        thread.join();
    channel.postTitle(generation, "last");
    plat::pumpMessages();
    EXPECT_EQ(channel.title(), "last");
    ASSERT_FALSE(events.empty());
    for (const TitleEvent& e : events)
        EXPECT_EQ(e.thread, std::this_thread::get_id());
}

TEST_F(NowPlayingTest, WithoutAStatusHandlerTheTitleStillArrives)
{
    plat::ScriptedMediaPlayer titlesOnly;
    observed = &titlesOnly;
    ASSERT_EQ(titlesOnly.setNowPlayingHandler(host, titleMessage), 1);
    titlesOnly.reportNowPlaying("Evening News");
    plat::pumpMessages();
    EXPECT_EQ(titlesSeen(), (std::vector<std::string> { "Evening News" }));
    EXPECT_EQ(titlesOnly.setNowPlayingHandler(999999, titleMessage), 0);
    observed = player.get();
}

} // namespace
