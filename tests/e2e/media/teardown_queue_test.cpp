// The teardown thread's idle wait: it must not report idle while a player's command
// that drops a stream is still on its way, nor hang once that command was acted on.
#include "platform/media/vlc/teardown_queue.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(MediaTeardownQueue, IdleWaitCoversJobsOnTheirWay)
{
    plat::TeardownQueue queue;
    EXPECT_TRUE(queue.waitIdle(0ms)) << "nothing added";

    queue.beginHandOff();
    EXPECT_FALSE(queue.waitIdle(50ms)) << "a command not acted on yet";

    std::atomic<bool> ran { false };
    std::thread worker([&] {
        std::this_thread::sleep_for(20ms);
        queue.add([&] {
            std::this_thread::sleep_for(20ms);
            ran = true;
        });
        queue.endHandOff();
    });
    EXPECT_TRUE(queue.waitIdle(5s));
    EXPECT_TRUE(ran) << "idle only after the job it brought has run";
    worker.join();

    queue.beginHandOff();
    queue.endHandOff(); // acted on without a job: a stop with nothing playing
    EXPECT_TRUE(queue.waitIdle(0ms));
    queue.endHandOff(); // one too many does not make later waits return early
    queue.beginHandOff();
    EXPECT_FALSE(queue.waitIdle(20ms));
    queue.endHandOff();
    EXPECT_EQ(queue.pending(), 0u);
}

} // namespace
