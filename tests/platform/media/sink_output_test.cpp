// The function output stands in for a sound device in the end-to-end tests and the
// benchmarks, so it must take audio as a device would: no faster than real time once
// its buffer is full, starting its clock again after it ran dry, and letting go of a
// waiting writer when the stream is dropped.
#include "platform/media/engine/sink_output.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr plat::PcmFormat format { 8000, 2 };
constexpr plat::PcmBuffering buffering { 100, 40 };

struct Seen {
    uint64_t frames = 0;
    int64_t lastPts = -1;
    bool ordered = true;
};

std::shared_ptr<const plat::AudioSink> sinkInto(Seen& seen)
{
    return std::make_shared<const plat::AudioSink>([&seen](const int16_t*, uint32_t frames, int64_t pts) {
        seen.ordered = seen.ordered && pts > seen.lastPts;
        seen.lastPts = pts;
        seen.frames += frames;
    });
}

TEST(MediaSinkOutput, TakesAudioNoFasterThanRealTimeOnceItsBufferIsFull)
{
    Seen seen;
    plat::SinkOutput output(sinkInto(seen), format, buffering);
    std::vector<int16_t> chunk(80 * 2); // 10 ms
    Clock::time_point start = Clock::now();
    for (int i = 0; i < 50; ++i) // half a second
        ASSERT_TRUE(output.write(chunk.data(), 80));
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    // Half a second of audio, the first 100 ms of it taken at once into the buffer.
    EXPECT_GE(took, 0.35);
    EXPECT_EQ(seen.frames, 4000u);
    EXPECT_TRUE(seen.ordered);
    EXPECT_LE(output.pendingFrames(), 800u + 80u) << "never more than the buffer ahead";
}

TEST(MediaSinkOutput, AfterRunningDryTheClockStartsAgainAtTheNextWrite)
{
    Seen seen;
    plat::SinkOutput output(sinkInto(seen), format, buffering);
    std::vector<int16_t> chunk(400 * 2); // 50 ms
    ASSERT_TRUE(output.write(chunk.data(), 400));
    std::this_thread::sleep_for(200ms); // the device plays its 50 ms and waits
    EXPECT_EQ(output.pendingFrames(), 0u);
    Clock::time_point start = Clock::now();
    ASSERT_TRUE(output.write(chunk.data(), 400));
    EXPECT_LT(Clock::now() - start, 40ms) << "a device that ran dry takes the next audio at once";
    EXPECT_GT(output.pendingFrames(), 200u) << "and plays it from now, not from where it ran dry";
}

TEST(MediaSinkOutput, InterruptLetsAWaitingWriterGo)
{
    Seen seen;
    plat::SinkOutput output(sinkInto(seen), format, buffering);
    std::vector<int16_t> second(8000 * 2); // a second: waits for 900 ms
    std::atomic<bool> returned { false };
    std::atomic<bool> result { true };
    std::thread writer([&] {
        ASSERT_TRUE(output.write(second.data(), 800));
        result = output.write(second.data(), 8000);
        returned = true;
    });
    std::this_thread::sleep_for(50ms);
    output.interrupt();
    Clock::time_point deadline = Clock::now() + 1s;
    while (!returned && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(returned.load()) << "the writer still waits";
    writer.join();
    EXPECT_FALSE(result.load());
}

} // namespace

namespace {

TEST(MediaSinkOutput, StartsOnceTheStartsWorthIsInAsTheSoundServerDoes)
{
    Seen seen;
    plat::SinkOutput output(sinkInto(seen), format, buffering);
    std::vector<int16_t> chunk(160 * 2); // 20 ms: half of the 40 ms start
    ASSERT_TRUE(output.write(chunk.data(), 160));
    EXPECT_EQ(seen.frames, 0u) << "played before the start's worth was in";
    EXPECT_EQ(output.pendingFrames(), 160u);
    ASSERT_TRUE(output.write(chunk.data(), 160));
    EXPECT_EQ(seen.frames, 320u);

    // The end of a stream shorter than the start plays all the same.
    Seen shortSeen;
    plat::SinkOutput shortOutput(sinkInto(shortSeen), format, buffering);
    ASSERT_TRUE(shortOutput.write(chunk.data(), 160));
    shortOutput.endOfStream();
    EXPECT_EQ(shortSeen.frames, 160u);
}

} // namespace
