// The teardown thread's idle wait: it must not report idle while a player's command
// that drops a stream is still on its way, nor hang once that command was acted on.
// And what a released player freed is handed back, not kept resident switch after
// switch.
#include "platform/media/stream/teardown_queue.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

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

long anonymousKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::strtol(line.c_str() + 8, nullptr, 10);
    return -1;
}

TEST(MediaTeardownQueue, WhatAReleasedPlayerFreedGoesBack)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps and returns memory by rules of its own";
#endif
    // As a stream's reader or playback does: a thread of its own fills its arena with buffers (below
    // malloc's mmap threshold) and one small block made last outlives them, so the
    // arena cannot shrink from its top; the release frees the buffers.
    constexpr size_t blocks = 2048;
    constexpr size_t blockBytes = 32 * 1024; // 64 MB in all
    std::vector<char*> buffers;
    char* survivor = nullptr;
    const long before = anonymousKb();
    std::thread stream([&] {
        for (size_t i = 0; i < blocks; ++i) {
            char* block = static_cast<char*>(std::malloc(blockBytes));
            ASSERT_NE(block, nullptr);
            for (size_t at = 0; at < blockBytes; at += 4096)
                block[at] = 1; // resident
            buffers.push_back(block);
        }
        survivor = static_cast<char*>(std::malloc(64));
    });
    stream.join();
    const long filled = anonymousKb();
    ASSERT_GT(filled - before, 48 * 1024) << "the buffers are resident";

    plat::TeardownQueue queue;
    queue.add([&] {
        for (char* block : buffers)
            std::free(block);
    });
    ASSERT_TRUE(queue.waitIdle(10s));
    EXPECT_LT(anonymousKb() - before, 16 * 1024)
        << "resident before " << before << " kB, filled " << filled << " kB";
    std::free(survivor);
}

} // namespace
