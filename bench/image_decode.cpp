// bench: quorlin_platform
// decodeImage on a 300 x 160 16-bit RGBA PNG of about 220 KB: smooth colour with
// noise in the low byte of every sample, so the data does not compress much. Skin
// pictures are decoded again at every paint; this is a large one.
#include "platform/draw/image/image_decode.h"

#include "bench/noisy_png.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

void decodeNoisyRgba16(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = noisyPng16(300, 160);
    for (auto _ : state) {
        plat::DecodedImage image;
        if (plat::decodeImage(bytes, image) != plat::DecodeStatus::Ok) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["file_bytes"] = double(bytes.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(decodeNoisyRgba16)->Unit(benchmark::kMicrosecond);

} // namespace
