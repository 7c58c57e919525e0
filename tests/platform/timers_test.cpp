// Timers: WM_TIMER reaches the window's procedure through the queue when the time is up
// (waited for, bounded), again every interval until killed, never for a dead window.
#include "platform/core/timers.h"
#include "window_test_fixture.h"

#include <chrono>
#include <thread>

namespace plattest {
namespace {

using namespace plat;

int timersOf(Hwnd window, uintptr_t id)
{
    int count = 0;
    for (const Logged& entry : messageLog())
        if (entry.window == window && entry.message == WM_TIMER && entry.wParam == id)
            ++count;
    return count;
}

// Pumps until the window has had `count` WM_TIMER of `id`, at most two seconds.
bool waitForTimers(Hwnd window, uintptr_t id, int count)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (timersOf(window, id) < count && std::chrono::steady_clock::now() < until) {
        pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return timersOf(window, id) >= count;
}

using TimerTest = WindowSystemTest;

TEST_F(TimerTest, ATimerPostsUntilItIsKilled)
{
    Hwnd window = makeWindow(0, 0, 50, 50);
    EXPECT_EQ(setTimer(window, 7, 10), 7u);
    EXPECT_TRUE(waitForTimers(window, 7, 2)) << "it repeats every interval";
    EXPECT_EQ(killTimer(window, 7), 1);
    EXPECT_EQ(killTimer(window, 7), 0);
    pumpMessages();
    const int after = timersOf(window, 7);
    EXPECT_EQ(elapseTimersNow(), 0);
    pumpMessages();
    EXPECT_EQ(timersOf(window, 7), after);
}

TEST_F(TimerTest, ElapsingNowPostsAtOnceAndCountsTheIntervalAgain)
{
    Hwnd window = makeWindow(0, 0, 50, 50);
    ASSERT_EQ(setTimer(window, 3, 60000), 3u);
    EXPECT_EQ(elapseTimersNow(), 1);
    pumpMessages();
    EXPECT_EQ(timersOf(window, 3), 1);
    EXPECT_EQ(killTimer(window, 3), 1);
}

TEST_F(TimerTest, NoTimerForNothing)
{
    Hwnd window = makeWindow(0, 0, 50, 50);
    EXPECT_EQ(setTimer(window, 0, 10), 0u) << "id 0";
    EXPECT_EQ(setTimer(window, 1, 0), 0u) << "no interval";
    EXPECT_EQ(setTimer(0, 1, 10), 0u) << "no window";
    EXPECT_EQ(killTimer(window, 1), 0);
}

TEST_F(TimerTest, AWindowDestroyedTakesItsTimersWithIt)
{
    Hwnd window = makeWindow(0, 0, 50, 50);
    ASSERT_EQ(setTimer(window, 5, 60000), 5u);
    destroyWindow(window);
    EXPECT_EQ(elapseTimersNow(), 0);
    EXPECT_EQ(killTimer(window, 5), 0) << "gone with it";
}

} // namespace
} // namespace plattest
