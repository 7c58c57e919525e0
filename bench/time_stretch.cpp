// bench: quorlin_media
// TimeStretch on one second of 48000 Hz stereo (three tones and noise, so the search has
// no perfect match to stop on), pushed 1024 frames at a time as a decoder would.
// The time per iteration over one second is the share of a core it takes at real time.
#include "platform/media/engine/time_stretch.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t sampleRate = 48000;

std::vector<int16_t> music()
{
    std::vector<int16_t> samples(size_t(sampleRate) * 2);
    uint32_t state = 1;
    for (uint32_t i = 0; i < sampleRate; ++i) {
        const double t = double(i) / sampleRate;
        state = state * 1664525u + 1013904223u;
        const double noise = (int32_t(state >> 16) - 32768) / 8.0;
        const double tones = 6000 * std::sin(2 * M_PI * 110 * t) + 4000 * std::sin(2 * M_PI * 440 * t)
            + 2000 * std::sin(2 * M_PI * 2500 * t);
        samples[2 * i] = static_cast<int16_t>(tones + noise);
        samples[2 * i + 1] = static_cast<int16_t>(0.8 * tones - noise);
    }
    return samples;
}

void stretchOneSecond(benchmark::State& state)
{
    const std::vector<int16_t> input = music();
    plat::TimeStretch stretcher(sampleRate, 2);
    stretcher.setRate(double(state.range(0)) / 100);
    std::vector<int16_t> out;
    out.reserve(input.size() * 2 + 4096);
    for (auto _ : state) {
        out.clear();
        for (uint32_t done = 0; done < sampleRate; done += 1024)
            stretcher.process(input.data() + size_t(done) * 2, std::min(1024u, sampleRate - done), out);
        benchmark::DoNotOptimize(out.data());
    }
    // One second of audio per iteration: the time per iteration is the cost of a second
    // of audio, and items_per_second how many times faster than real time it runs.
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(stretchOneSecond)->Arg(100)->Arg(95)->Arg(50)->Arg(125)->Arg(200)->Unit(benchmark::kMicrosecond);
