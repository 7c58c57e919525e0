// The media player's status channel through the scripted stand-in: events reach the
// host on the UI thread from the message loop (also when reported from another
// thread), reports made stale by a newer write, play or stop never arrive, and the
// stand-in records what the application asked of it.
#include "platform/media/scripted_media_player.h"
#include "window_test_fixture.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using Call = plat::ScriptedMediaPlayer::Call;
using Delivery = plat::ScriptedMediaPlayer::Delivery;

constexpr uint32_t statusMessage = plat::WM_USER + 77;

struct StatusEvent {
    int32_t wParamState;
    int32_t playState; // what playState() said inside the handler
    std::thread::id thread;
    friend bool operator==(const StatusEvent&, const StatusEvent&) = default;
};

plat::ScriptedMediaPlayer* observed = nullptr;
std::vector<StatusEvent> events;

plat::Lresult hostProc(plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    if (message == statusMessage) {
        events.push_back({ static_cast<int32_t>(wParam), observed ? observed->playState() : -1,
            std::this_thread::get_id() });
        return 0;
    }
    return plat::defWindowProc(window, message, wParam, lParam);
}

class ScriptedMediaPlayerTest : public plattest::WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        plat::WindowClass hostClass;
        hostClass.className = "MediaHost";
        hostClass.windowProc = hostProc;
        ASSERT_NE(plat::registerClass(hostClass), 0u);
        host = plat::createWindow(0, "MediaHost", "", plat::WS_POPUP, 0, 0, 200, 100, 0, 0, nullptr);
        ASSERT_NE(host, 0u);
        player = std::make_unique<plat::ScriptedMediaPlayer>();
        observed = player.get();
        events.clear();
        ASSERT_EQ(player->setStatusChangeHandler(host, statusMessage), 1);
    }
    void TearDown() override
    {
        player.reset();
        observed = nullptr;
        WindowSystemTest::TearDown();
    }

    std::vector<int32_t> deliveredStates() const
    {
        std::vector<int32_t> states;
        for (const StatusEvent& e : events)
            states.push_back(e.wParamState);
        return states;
    }

    plat::Hwnd host = 0;
    std::unique_ptr<plat::ScriptedMediaPlayer> player;
};

TEST_F(ScriptedMediaPlayerTest, QueuedReportsArriveFromTheLoopInOrder)
{
    player->report(9);
    player->report(6);
    EXPECT_TRUE(events.empty()) << "raised inside report()";
    EXPECT_EQ(player->playState(), 0);
    plat::pumpMessages();
    ASSERT_EQ(deliveredStates(), (std::vector<int32_t> { 9, 6 }));
    EXPECT_EQ(events[0].playState, 9) << "playState inside the handler is the event's state";
    EXPECT_EQ(events[1].playState, 6);
    EXPECT_EQ(player->playState(), 6);
}

TEST_F(ScriptedMediaPlayerTest, ImmediateReportRaisesBeforeReturning)
{
    player->report(3, Delivery::Immediate);
    EXPECT_EQ(deliveredStates(), (std::vector<int32_t> { 3 }));
    EXPECT_EQ(events[0].playState, 3);
}

TEST_F(ScriptedMediaPlayerTest, ReportsOfADroppedStreamNeverArrive)
{
    struct Case {
        const char* name;
        void (*drop)(plat::ScriptedMediaPlayer&);
    };
    const Case cases[] = {
        { "a new URL", [](plat::ScriptedMediaPlayer& p) { p.setUrl("mms://b.example/"); } },
        { "play", [](plat::ScriptedMediaPlayer& p) { p.play(); } },
        { "stop", [](plat::ScriptedMediaPlayer& p) { p.stop(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        player->setUrl("mms://a.example/");
        player->report(6);
        player->report(3);
        c.drop(*player);
        player->report(8);
        plat::pumpMessages();
        EXPECT_EQ(deliveredStates(), (std::vector<int32_t> { 8 }));
    }
}

TEST_F(ScriptedMediaPlayerTest, ScriptedStatesFollowEachCall)
{
    player->scriptStates(Call::SetUrl, { 9, 6, 3 });
    player->scriptStates(Call::Stop, { 1 });
    player->setUrl("mms://a.example/");
    plat::pumpMessages();
    EXPECT_EQ(deliveredStates(), (std::vector<int32_t> { 9, 6, 3 }));
    events.clear();
    player->setUrl("mms://b.example/");
    player->setUrl("mms://c.example/"); // the second write drops what the first queued
    player->stop();
    plat::pumpMessages();
    EXPECT_EQ(deliveredStates(), (std::vector<int32_t> { 1 }));
    EXPECT_EQ(player->playState(), 1);
}

TEST_F(ScriptedMediaPlayerTest, RecordsUrlsExactlyAndTheControlsCalled)
{
    player->setUrl(" URL:mms://a.example/live ");
    player->play();
    player->setUrl("");
    player->stop();
    EXPECT_EQ(player->url(), "");
    EXPECT_EQ(player->writtenUrls(), (std::vector<std::string> { " URL:mms://a.example/live ", "" }));
    EXPECT_EQ(player->calls(), (std::vector<Call> { Call::SetUrl, Call::Play, Call::SetUrl, Call::Stop }));
    player->clearRecord();
    EXPECT_TRUE(player->calls().empty());
    EXPECT_TRUE(player->writtenUrls().empty());
}

TEST_F(ScriptedMediaPlayerTest, DefaultSettingsAreTheLayoutsAndStick)
{
    const plat::MediaPlayerSettings& s = player->settings();
    EXPECT_TRUE(s.autoStart);
    EXPECT_EQ(s.volume, 50);
    EXPECT_FALSE(s.mute);
    EXPECT_EQ(s.playCount, 1);
    EXPECT_DOUBLE_EQ(s.rate, 1.0);
    EXPECT_EQ(s.uiMode, "none");
    EXPECT_FALSE(s.enableContextMenu);
    EXPECT_FALSE(s.enableErrorDialogs);
    plat::MediaPlayerSettings quieter = s;
    quieter.volume = 20;
    player->setSettings(quieter);
    EXPECT_EQ(player->settings().volume, 20);
}

TEST_F(ScriptedMediaPlayerTest, TheComponentIsAHiddenChildAtItsLayoutPlace)
{
    plat::Hwnd window = player->statusWindow();
    ASSERT_NE(window, 0u);
    EXPECT_EQ(plat::getParent(window), host);
    EXPECT_EQ(plat::isWindowVisible(window), 0);
    plat::Rect rect;
    ASSERT_EQ(plat::getWindowRect(window, rect), 1);
    EXPECT_EQ(rect.right - rect.left, 30);
    EXPECT_EQ(rect.bottom - rect.top, 30);
}

TEST_F(ScriptedMediaPlayerTest, ReportsFromOtherThreadsAreDeliveredOnTheUiThread)
{
    plat::MediaStatusChannel channel;
    ASSERT_EQ(channel.attach(host, statusMessage), 1);
    uint32_t generation = channel.beginGeneration();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                channel.post(generation, 6);
        });
    for (std::thread& thread : threads)
        thread.join();
    plat::pumpMessages();
    ASSERT_EQ(events.size(), 200u);
    for (const StatusEvent& e : events)
        EXPECT_EQ(e.thread, std::this_thread::get_id());
}

TEST_F(ScriptedMediaPlayerTest, NoHostNoEventsAndNoCrash)
{
    plat::ScriptedMediaPlayer unhosted;
    EXPECT_EQ(unhosted.setStatusChangeHandler(0, statusMessage), 0);
    EXPECT_EQ(unhosted.setStatusChangeHandler(999999, statusMessage), 0);
    unhosted.report(3);
    unhosted.report(8, Delivery::Immediate);
    plat::pumpMessages();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(unhosted.playState(), 8);

    // A host destroyed under the player takes the hidden window with it.
    player->report(6);
    plat::destroyWindow(host);
    EXPECT_EQ(plat::isWindow(player->statusWindow()), 0);
    player->report(3);
    plat::pumpMessages();
    EXPECT_TRUE(events.empty());
}

} // namespace
