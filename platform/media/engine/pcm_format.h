// The shape of the PCM the engine moves between its decoder, its time stretch and its
// output: interleaved signed 16-bit samples at `rate` frames a second.
#pragma once

#include <cstdint>

namespace plat {

struct PcmFormat {
    uint32_t rate = 44100;
    uint32_t channels = 2;
};

} // namespace plat
