// The program's pseudo-random generator: SplitMix64 over one 64-bit state, seeded from the
// clock or from a test's value. Called by the skin engine's ControlId and by tests.
// SplitMix64's output mixes every bit of the state, so seeds one nanosecond apart give
// unrelated numbers.
#include "platform/system/random.h"

#include <ctime>
#include <utility>

namespace plat {

namespace {

uint64_t state = 1;
uint64_t lastClockSeed = 0;

uint64_t next()
{
    state += 0x9E3779B97F4A7C15u;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

uint64_t clockNanoseconds()
{
    timespec now {};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return 0;
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

} // namespace

void randomSeedFromClock()
{
    uint64_t reading = clockNanoseconds();
    if (reading <= lastClockSeed)
        reading = lastClockSeed + 1;
    lastClockSeed = reading;
    state = reading;
}

void randomSeed(uint64_t start) { state = start; }

int32_t randomInt(int32_t low, int32_t high)
{
    if (low > high)
        std::swap(low, high);
    // At most 2^32 values; taking 64 random bits modulo the span leaves a bias of at most
    // 2^32 / 2^64, too small to matter and free of a retry loop.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int32_t>(static_cast<int64_t>(low) + static_cast<int64_t>(next() % span));
}

} // namespace plat
