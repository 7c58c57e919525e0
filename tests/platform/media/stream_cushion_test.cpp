// The HTTP reader's cushion: every byte a server bursts reaches the decoder's pipe in
// order and the pipe ends after the last; the buffer never holds more than its bound;
// its level in seconds comes from the stream's own byte rate and tells full and low
// apart with a gap between them; abort ends the pipe at once.
#include "platform/media/stream/stream_cushion.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// `count` frames of an MPEG audio stream with this header, zeros as their audio.
std::string frames(std::vector<unsigned char> header, size_t length, int count)
{
    std::string frame(length, '\0');
    frame.replace(0, header.size(), reinterpret_cast<const char*>(header.data()), header.size());
    std::string all;
    for (int i = 0; i < count; ++i)
        all += frame;
    return all;
}

TEST(MediaStreamCushion, ByteRateComesFromTwoFramesInStep)
{
    const std::string layer3 = frames({ 0xFF, 0xFB, 0x90, 0x00 }, 417, 3); // MPEG 1, 128 kbit/s, 44.1 hz
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t rate;
    };
    const Case cases[] = {
        { "MPEG 1 layer 3, 128 kbit/s", layer3, 16000 },
        { "after bytes that are no frame", std::string("\xFF\x01junk\xFF", 7) + layer3, 16000 },
        { "MPEG 2 layer 3, 64 kbit/s at 22.05 hz", frames({ 0xFF, 0xF3, 0x80, 0x00 }, 208, 2), 8000 },
        { "MPEG 1 layer 2, 192 kbit/s at 48 hz", frames({ 0xFF, 0xFD, 0xA4, 0x00 }, 576, 2), 24000 },
        { "one header alone", frames({ 0xFF, 0xFB, 0x90, 0x00 }, 417, 1), 0 },
        { "a free bitrate, which has no rate", frames({ 0xFF, 0xFB, 0x00, 0x00 }, 417, 3), 0 },
        { "no audio at all", std::string(2000, 'a'), 0 },
        { "nothing", "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::mpegAudioByteRate(c.bytes), c.rate);
    }
}

class CushionPipe {
public:
    CushionPipe()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) {
            readFd = ends[0];
            writeFd = ends[1];
            fcntl(writeFd, F_SETFL, fcntl(writeFd, F_GETFL) | O_NONBLOCK);
            fcntl(writeFd, F_SETPIPE_SZ, 4096); // as the reader makes it
        }
    }
    ~CushionPipe()
    {
        if (readFd >= 0)
            close(readFd);
    }
    // Everything up to the end of the pipe, or what came before `timeout`.
    std::string readAll(std::chrono::milliseconds timeout, bool& ended)
    {
        std::string out;
        ended = false;
        Clock::time_point deadline = Clock::now() + timeout;
        char buffer[8192];
        while (Clock::now() < deadline) {
            pollfd wait { readFd, POLLIN, 0 };
            if (poll(&wait, 1, 20) <= 0)
                continue;
            ssize_t count = read(readFd, buffer, sizeof buffer);
            if (count == 0) {
                ended = true;
                break;
            }
            if (count > 0)
                out.append(buffer, static_cast<size_t>(count));
        }
        return out;
    }
    int readFd = -1;
    int writeFd = -1;
};

TEST(MediaStreamCushion, AWholeBurstReachesThePipeInOrderThenItsEnd)
{
    CushionPipe pipe;
    ASSERT_GE(pipe.readFd, 0);
    plat::StreamCushion cushion(pipe.writeFd, nullptr);
    cushion.start();
    std::string burst;
    for (int i = 0; burst.size() < 600 * 1024; ++i)
        burst += std::to_string(i) + ",";
    // Taken at once while nobody reads: the reader is free to read the socket again.
    auto before = Clock::now();
    ASSERT_TRUE(cushion.append(burst.data(), burst.size(), Clock::now() + 5s));
    EXPECT_LT(Clock::now() - before, 1s);
    EXPECT_GE(cushion.buffered() + 65536, burst.size()) << "the burst is held, not lost";
    cushion.finish();
    bool ended = false;
    std::string received = pipe.readAll(10s, ended);
    EXPECT_TRUE(ended) << "the pipe ends after the last byte";
    EXPECT_EQ(received.size(), burst.size());
    EXPECT_TRUE(received == burst) << "bytes in order";
    EXPECT_EQ(cushion.buffered(), 0u);
}

TEST(MediaStreamCushion, HoldsNoMoreThanItsBoundAndAbortEndsThePipe)
{
    CushionPipe pipe;
    ASSERT_GE(pipe.readFd, 0);
    plat::StreamCushion cushion(pipe.writeFd, nullptr);
    cushion.start();
    std::string chunk(64 * 1024, 'x');
    int taken = 0;
    // Nobody reads: the buffer and the pipe fill, then the append waits out its deadline.
    for (int i = 0; i < 40; ++i) {
        if (!cushion.append(chunk.data(), chunk.size(), Clock::now() + 200ms))
            break;
        ++taken;
    }
    EXPECT_LT(taken, 40) << "a server sending without end is held back";
    EXPECT_LE(cushion.buffered(), plat::maxCushionBytes);
    EXPECT_GE(cushion.buffered() + 128 * 1024, plat::maxCushionBytes);

    auto before = Clock::now();
    cushion.abort();
    bool ended = false;
    std::string received = pipe.readAll(5s, ended);
    EXPECT_TRUE(ended) << "the decoder's read ends at once";
    EXPECT_LT(Clock::now() - before, 2s);
    EXPECT_FALSE(cushion.append(chunk.data(), 1, Clock::now() + 1s)) << "nothing after abort";
}

TEST(MediaStreamCushion, FullAndLowFollowTheLevelInSecondsWithAGapBetween)
{
    CushionPipe pipe;
    ASSERT_GE(pipe.readFd, 0);
    std::vector<bool> changes;
    std::atomic<int> count { 0 };
    plat::StreamCushion cushion(pipe.writeFd, [&](bool full) {
        changes.push_back(full);
        ++count;
    });
    cushion.start();
    // 64 kbit/s: 8000 bytes a second, so the level doubles what the default rate would say.
    const std::string second
        = frames({ 0xFF, 0xF3, 0x80, 0x00 }, 208, 38) + std::string(8000 - 38 * 208, '\0');
    ASSERT_TRUE(cushion.append(second.data(), second.size(), Clock::now() + 1s));
    EXPECT_FALSE(cushion.full());
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(cushion.append(second.data(), second.size(), Clock::now() + 1s));
    EXPECT_TRUE(cushion.full()) << cushion.seconds() << " s held";
    EXPECT_GE(cushion.seconds(), plat::cushionFullSeconds);
    EXPECT_EQ(count.load(), 1);

    // The decoder reads: the level falls through the gap without a change, then below it.
    char buffer[1000];
    double lowest = cushion.seconds();
    for (int i = 0; i < 200 && cushion.full(); ++i) {
        lowest = cushion.seconds();
        if (read(pipe.readFd, buffer, sizeof buffer) <= 0)
            break;
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(cushion.full());
    EXPECT_LT(lowest, plat::cushionFullSeconds) << "full kept through the gap";
    EXPECT_NEAR(cushion.seconds(), plat::cushionLowSeconds, 0.6);
    ASSERT_EQ(count.load(), 2);
    EXPECT_EQ(changes, (std::vector<bool> { true, false }));
}

TEST(MediaStreamCushion, MovingAChunkIntoThePipeLeavesTheLevelAlone)
{
    CushionPipe pipe;
    ASSERT_GE(pipe.readFd, 0);
    std::atomic<int> count { 0 };
    plat::StreamCushion cushion(pipe.writeFd, [&](bool) { ++count; });
    cushion.start();
    // 32 kbit/s: one pipe page is a second of audio, twice the gap between full and low.
    const std::string twoSeconds
        = frames({ 0xFF, 0xF3, 0x40, 0x00 }, 104, 76) + std::string(8000 - 76 * 104, '\0');
    ASSERT_TRUE(cushion.append(twoSeconds.data(), twoSeconds.size(), Clock::now() + 1s));
    ASSERT_TRUE(cushion.full());
    // Nobody reads: the pump fills the pipe and holds the rest in hand.
    Clock::time_point deadline = Clock::now() + 2s;
    while (cushion.buffered() > twoSeconds.size() - 4096 && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_LE(cushion.buffered(), twoSeconds.size() - 4096) << "the pump moved a page";
    EXPECT_TRUE(cushion.full()) << cushion.seconds() << " s: nothing was played";
    EXPECT_NEAR(cushion.seconds(), 2.0, 0.01);
    EXPECT_EQ(count.load(), 1);
}

TEST(MediaStreamCushion, TheFirstAudioWaitsForTwoRoundTripsOfTheLink)
{
    struct Case {
        double roundTrip;
        double hold;
    };
    for (const Case& c :
        { Case { 0.0, 0.0 }, Case { 0.00005, 0.0001 }, Case { 0.15, 0.3 }, Case { 0.8, 1.0 } }) {
        SCOPED_TRACE(c.roundTrip);
        EXPECT_DOUBLE_EQ(plat::startCushionFor(c.roundTrip), c.hold);
    }

    CushionPipe pipe;
    ASSERT_GE(pipe.readFd, 0);
    plat::StreamCushion cushion(pipe.writeFd, nullptr);
    cushion.holdFirst(0.5);
    cushion.start();
    // 64 kbit/s: 8000 bytes a second.
    const std::string quarter
        = frames({ 0xFF, 0xF3, 0x80, 0x00 }, 208, 9) + std::string(2000 - 9 * 208, '\0');
    ASSERT_TRUE(cushion.append(quarter.data(), quarter.size(), Clock::now() + 1s));
    pollfd readable { pipe.readFd, POLLIN, 0 };
    EXPECT_EQ(poll(&readable, 1, 200), 0) << "a quarter of a second is held back";
    ASSERT_TRUE(cushion.append(quarter.data(), quarter.size(), Clock::now() + 1s));
    EXPECT_EQ(poll(&readable, 1, 2000), 1) << "half a second goes";

    // No frame tells the rate: the hold ends by the clock, not by an assumed rate.
    CushionPipe slowPipe;
    plat::StreamCushion slow(slowPipe.writeFd, nullptr);
    slow.holdFirst(0.5);
    slow.start();
    const std::string unknown(1000, 'u');
    auto before = Clock::now();
    ASSERT_TRUE(slow.append(unknown.data(), unknown.size(), Clock::now() + 1s));
    pollfd slowReadable { slowPipe.readFd, POLLIN, 0 };
    EXPECT_EQ(poll(&slowReadable, 1, 3000), 1) << "released within the hold's time";
    EXPECT_GE(Clock::now() - before, 450ms);

    // A stream shorter than the hold still reaches the decoder whole.
    CushionPipe shortPipe;
    plat::StreamCushion shortStream(shortPipe.writeFd, nullptr);
    shortStream.holdFirst(1.0);
    shortStream.start();
    ASSERT_TRUE(shortStream.append(quarter.data(), quarter.size(), Clock::now() + 1s));
    shortStream.finish();
    bool ended = false;
    EXPECT_EQ(shortPipe.readAll(5s, ended), quarter);
    EXPECT_TRUE(ended);
}

} // namespace
