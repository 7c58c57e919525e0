// The time stretch: bit-exact and delay-free at 1.0; at other rates the length follows
// the rate while the pitch stays, left and right stay identical, a sine comes out
// without clicks or dips at a constant rate and across switches, the chunking of the input
// does not change the output, and every frame held comes back at the end.
#include "platform/media/engine/time_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using plat::TimeStretch;
using Samples = std::vector<int16_t>;

constexpr double pi = 3.14159265358979323846;

// `frames` of a sine of `frequency` Hz on every channel, starting at `startFrame` (so
// consecutive calls continue the same wave).
Samples sine(double frequency, uint32_t frames, uint32_t channels = 2, uint32_t sampleRate = 48000,
    uint64_t startFrame = 0, double amplitude = 20000)
{
    // The cast comes before the multiplication so that the product is computed in size_t, not in
    // 32 bits.
    Samples samples(size_t(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i) {
        // Time is taken from the absolute frame index, not summed step by step, so no rounding
        // error builds up and a call starting at frame 12000 begins exactly at 0.25 s of the same
        // wave.
        const double t = double(startFrame + i) / sampleRate;
        const auto value = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * pi * frequency * t)));
        std::fill_n(samples.begin() + ptrdiff_t(i) * channels, channels, value);
    }
    return samples;
}

// The seed is fixed, so equal arguments give equal samples and a failure repeats. State wraps
// modulo 2^32, and the upper 16 bits are taken because the low bits of such a generator repeat
// after short periods. Each channel gets its own value, so swapped channels or a shift by one
// sample would show in a comparison.
Samples noise(uint32_t frames, uint32_t channels = 2)
{
    Samples samples(size_t(frames) * channels);
    uint32_t state = 12345;
    for (auto& sample : samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<int16_t>(state >> 16);
    }
    return samples;
}

// Pushes `input` in pieces of `chunk` frames, then flushes.
Samples stretch(TimeStretch& stretcher, const Samples& input, uint32_t channels, uint32_t chunk)
{
    Samples out;
    const uint32_t frames = static_cast<uint32_t>(input.size() / channels);
    // `chunk` must not be zero, or the loop would not advance. The last piece is cut to what is
    // left: 20000 frames in chunks of 4096 end with one of 3616.
    for (uint32_t done = 0; done < frames; done += chunk)
        stretcher.process(input.data() + size_t(done) * channels, std::min(chunk, frames - done), out);
    stretcher.flush(out);
    return out;
}

// `samples` is interleaved, so channel `which` (below `channels`) is found at every `channels`-th
// sample from there.
std::vector<double> channel(const Samples& samples, uint32_t channels, uint32_t which)
{
    std::vector<double> one;
    for (size_t i = which; i < samples.size(); i += channels)
        one.push_back(samples[i]);
    return one;
}

// The frequency from the rising zero crossings, interpolated between samples.
double dominantFrequency(const std::vector<double>& x, uint32_t sampleRate)
{
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] < 0 && x[i] >= 0) {
            // The divisor is above zero because the earlier sample is negative and the later one
            // is not. From -100 to 300 the crossing lies 100 / 400 = 0.25 of a sample after i - 1.
            const double at = double(i - 1) + (-x[i - 1]) / (x[i] - x[i - 1]);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    // One crossing spans no period and would divide by zero below; the 0 returned instead fails
    // the callers' frequency checks.
    if (crossings < 2)
        return 0;
    // N crossings enclose N - 1 periods: 441 of them spread over 48000 frames at 48000 Hz give 440
    // Hz.
    return (crossings - 1) * double(sampleRate) / (last - first);
}

double largestStep(const std::vector<double>& x)
{
    double step = 0;
    for (size_t i = 1; i < x.size(); ++i)
        step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
}

// The smallest peak over any one period: a window spliced out of phase cancels the wave
// in its cross-fade and shows as a dip.
double smallestPeak(const std::vector<double>& x, size_t period)
{
    double smallest = INFINITY;
    // Windows overlap by half, so a dip on the border of one lies inside the next. `period` must
    // be at least 2 for the step to be above zero.
    for (size_t start = 0; start + period <= x.size(); start += period / 2) {
        double peak = 0;
        for (size_t i = start; i < start + period; ++i)
            peak = std::max(peak, std::abs(x[i]));
        smallest = std::min(smallest, peak);
    }
    return smallest;
}

bool channelsIdentical(const Samples& samples, uint32_t channels)
{
    // `samples` must hold whole frames, since i + c is read without a bounds check. With one
    // channel there is nothing to compare and the result is true.
    for (size_t i = 0; i < samples.size(); i += channels)
        for (uint32_t c = 1; c < channels; ++c)
            if (samples[i + c] != samples[i])
                return false;
    return true;
}

TEST(MediaTimeStretch, AtOnePassesEverySampleUnchangedInAnyChunking)
{
    const Samples input = noise(20000);
    for (uint32_t chunk : { 1u, 7u, 480u, 4096u, 20000u }) {
        SCOPED_TRACE(chunk);
        // Neither setRate nor flush is called: a new stretcher has to run at 1.0 and hand back
        // each push within the same call.
        TimeStretch stretcher(48000, 2);
        Samples out;
        for (uint32_t done = 0; done < 20000; done += chunk) {
            stretcher.process(input.data() + size_t(done) * 2, std::min(chunk, 20000 - done), out);
            ASSERT_EQ(out.size(), size_t(std::min(done + chunk, 20000u)) * 2) << "held at " << done;
            ASSERT_EQ(stretcher.heldFrames(), 0u);
        }
        EXPECT_EQ(out, input);
    }
}

TEST(MediaTimeStretch, LengthFollowsTheRateAndThePitchStays)
{
    struct Case {
        const char* name;
        uint32_t sampleRate;
        uint32_t channels;
        double rate;
        double frequency;
    };
    const Case cases[] = {
        { "0.7 at 1000 Hz", 48000, 2, 0.7, 1000 },
        { "0.7 at 440 Hz", 48000, 2, 0.7, 440 },
        { "0.95 at 1000 Hz", 48000, 2, 0.95, 1000 },
        { "0.95 at 440 Hz", 48000, 2, 0.95, 440 },
        { "1.25 at 1000 Hz", 48000, 2, 1.25, 1000 },
        { "1.25 at 440 Hz", 48000, 2, 1.25, 440 },
        { "0.5, the slowest", 48000, 2, 0.5, 440 },
        { "2.0, the fastest", 48000, 2, 2.0, 1000 },
        { "0.95 mono at 44100 Hz", 44100, 1, 0.95, 440 },
        { "0.95 in six channels", 48000, 6, 0.95, 1000 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TimeStretch stretcher(test.sampleRate, test.channels);
        stretcher.setRate(test.rate);
        const uint32_t frames = test.sampleRate; // one second
        const Samples out = stretch(
            stretcher, sine(test.frequency, frames, test.channels, test.sampleRate), test.channels, 1024);
        // An assertion that stops the test, because the frame count and the channel comparison
        // below rely on whole frames.
        ASSERT_EQ(out.size() % test.channels, 0u);
        const double outFrames = double(out.size() / test.channels);
        // At 0.95 one second at 48000 Hz should become about 50526 frames, at 0.5 it should become
        // 96000; the last splice may miss that by up to one stride.
        EXPECT_NEAR(outFrames, frames / test.rate, stretcher.strideFrames());
        const double frequency = dominantFrequency(channel(out, test.channels, 0), test.sampleRate);
        // Two percent is narrow enough to tell stretching from plain slower playback, which at
        // 0.95 would turn 440 Hz into 418, far outside the 8.8 Hz allowed.
        EXPECT_NEAR(frequency, test.frequency, test.frequency * 0.02);
        EXPECT_TRUE(channelsIdentical(out, test.channels));
        EXPECT_EQ(stretcher.heldFrames(), 0u);
    }
}

TEST(MediaTimeStretch, SineHasNoClickNorDipAtAConstantRateNorAcrossSwitches)
{
    struct Case {
        const char* name;
        double frequency;
        std::vector<double> rates; // one per 0.25 s of input
    };
    const Case cases[] = {
        { "constant 0.95, 1000 Hz", 1000, { 0.95, 0.95, 0.95, 0.95 } },
        { "constant 0.95, 440 Hz", 440, { 0.95, 0.95, 0.95, 0.95 } },
        { "1.0 to 0.95 to 1.0, 1000 Hz", 1000, { 1.0, 0.95, 0.95, 1.0, 1.0 } },
        { "1.0 to 0.95 to 1.0, 440 Hz", 440, { 1.0, 0.95, 1.0, 0.95, 1.0 } },
        { "0.7 to 1.25 to 1.0, 1000 Hz", 1000, { 0.7, 1.25, 1.0 } },
    };
    constexpr uint32_t quarter = 12000;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TimeStretch stretcher(48000, 2);
        Samples out;
        uint64_t at = 0;
        for (double rate : test.rates) {
            // There is no flush between rates, so a switch meets whatever the stretcher still
            // holds from the rate before.
            stretcher.setRate(rate);
            // `at` runs on across pieces and rates. If each piece started at phase zero, the input
            // itself would jump, as 1000 frames of 1000 Hz are 20.83 periods.
            for (uint32_t piece = 0; piece < quarter; piece += 1000, at += 1000)
                stretcher.process(sine(test.frequency, 1000, 2, 48000, at).data(), 1000, out);
        }
        stretcher.flush(out);
        const std::vector<double> left = channel(out, 2, 0);
        // The untouched sine sets the scale: at 1000 Hz its steepest step is about 2616, so a jump
        // of roughly 3924 or more counts as a click.
        const double ownStep = largestStep(channel(sine(test.frequency, 48000), 2, 0));
        EXPECT_LT(largestStep(left), 1.5 * ownStep);
        // The period is rounded up (440 Hz: 109.09 to 110 frames) so that each window contains a
        // whole wave and thus a peak, which must stay above 19000.
        EXPECT_GT(smallestPeak(left, size_t(std::ceil(48000 / test.frequency))), 0.95 * 20000);
        EXPECT_NEAR(dominantFrequency(left, 48000), test.frequency, test.frequency * 0.02);
    }
}

// Once back at 1.0 the stretch holds nothing: the next push comes out at once, as it is.
TEST(MediaTimeStretch, BackAtOneHoldsNothingAndPassesThrough)
{
    TimeStretch stretcher(48000, 2);
    Samples out;
    stretcher.setRate(0.95);
    stretcher.process(sine(1000, 10000).data(), 10000, out);
    // Without frames held at this point the rest of the test would prove nothing.
    EXPECT_GT(stretcher.heldFrames(), 0u);
    stretcher.setRate(1.0);
    const Samples next = noise(333);
    const size_t before = out.size();
    // Read after setRate, which has no output to write to: the frames still held must come out in
    // the next process call, ahead of the 333 new ones.
    const uint32_t held = stretcher.heldFrames();
    stretcher.process(next.data(), 333, out);
    EXPECT_EQ(stretcher.heldFrames(), 0u);
    ASSERT_EQ(out.size(), before + (size_t(held) + 333) * 2);
    EXPECT_TRUE(std::equal(next.begin(), next.end(), out.end() - ptrdiff_t(next.size())));
}

TEST(MediaTimeStretch, ChunkingDoesNotChangeTheOutput)
{
    const Samples input = sine(440, 48000);
    TimeStretch reference(48000, 2);
    reference.setRate(0.95);
    // The whole second in a single push is the reference. The others must equal it sample for
    // sample, so where windows are spliced may depend on the position in the input but not on
    // where a call ends.
    const Samples whole = stretch(reference, input, 2, 48000); // taken in pieces inside
    for (uint32_t chunk : { 1u, 13u, 4096u }) {
        SCOPED_TRACE(chunk);
        TimeStretch stretcher(48000, 2);
        stretcher.setRate(0.95);
        EXPECT_EQ(stretch(stretcher, input, 2, chunk), whole);
    }
}

TEST(MediaTimeStretch, SilenceStaysSilent)
{
    TimeStretch stretcher(48000, 2);
    stretcher.setRate(0.8);
    const Samples out = stretch(stretcher, Samples(48000 * 2, 0), 2, 512);
    // Also keeps the next check from passing on an empty output; at 0.8 about 60000 frames are
    // due.
    EXPECT_GT(out.size(), 48000u * 2);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
}

TEST(MediaTimeStretch, ShortPushesAreHeldAndFlushGivesThemBack)
{
    TimeStretch stretcher(48000, 2);
    stretcher.setRate(0.95);
    const Samples input = noise(300);
    Samples out;
    for (uint32_t done = 0; done < 300; done += 3)
        stretcher.process(input.data() + done * 2, 3, out);
    EXPECT_TRUE(out.empty()); // less than one window
    EXPECT_EQ(stretcher.heldFrames(), 300u);
    stretcher.flush(out);
    // Frames that never filled a window come back as they were, 300 of them, not stretched to the
    // 316 or so that 0.95 would give.
    EXPECT_EQ(out, input);
    EXPECT_EQ(stretcher.heldFrames(), 0u);
}

// A push of any size is taken in pieces: the buffer inside never grows with it.
TEST(MediaTimeStretch, HeldFramesStayBoundedWhateverThePush)
{
    for (double rate : { 0.5, 0.95, 2.0 }) {
        SCOPED_TRACE(rate);
        TimeStretch stretcher(48000, 2);
        stretcher.setRate(rate);
        Samples out;
        const Samples big = sine(440, 480000); // 10 s in one call
        stretcher.process(big.data(), 480000, out);
        EXPECT_LT(stretcher.heldFrames(), 48000u / 20); // under 50 ms
        // Held frames are added because nothing was flushed. The sum should be near 960000, 505263
        // and 240000 frames for the three rates, within 2400.
        EXPECT_NEAR(double(out.size() / 2 + stretcher.heldFrames()), 480000 / rate, 48000 * 0.05);
        // Empty pushes, with a null pointer and with a valid one, have to be accepted; the check
        // is that they return.
        stretcher.process(nullptr, 0, out);
        stretcher.process(big.data(), 0, out);
    }
}

TEST(MediaTimeStretch, ResetDropsWhatIsHeld)
{
    TimeStretch stretcher(48000, 2);
    stretcher.setRate(0.95);
    Samples out;
    stretcher.process(sine(1000, 500).data(), 500, out);
    stretcher.reset();
    EXPECT_EQ(stretcher.heldFrames(), 0u);
    stretcher.flush(out);
    // `out` also collected the first process call, so this shows that 500 frames were too few to
    // produce output as well as that reset left nothing to flush.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(stretcher.rate(), 0.95);
}

TEST(MediaTimeStretch, RateIsClampedAndNanIgnored)
{
    struct Case {
        double set;
        double expected;
    };
    for (const Case& test : { Case { 0.1, 0.5 }, Case { 7, 2 }, Case { -1, 0.5 }, Case { INFINITY, 2 },
             Case { NAN, 2 }, Case { 0.95, 0.95 } }) {
        TimeStretch stretcher(48000, 2);
        // Starting from 2, which is neither the lower limit nor 1.0, shows that NaN leaves the
        // earlier rate in place instead of falling back to one of those.
        stretcher.setRate(2);
        stretcher.setRate(test.set);
        EXPECT_EQ(stretcher.rate(), test.expected) << test.set;
    }
}

} // namespace
