// The pseudo-random generator behind control ids: reseeded from the clock by the skin
// engine before each random letter, or pinned to a start value by tests. One generator for the
// program; user-interface thread only.
#pragma once

#include <cstdint>

namespace plat {

// Reseeds from the real-time clock in nanoseconds. Two reseeds never get the same
// reading: when the clock has not moved on since the last one (a coarse clock, or two
// calls within one tick) the reading is taken as one nanosecond after the last, so ids
// made in quick succession still differ.
void randomSeedFromClock();

// Restarts from a fixed value: the same value gives the same numbers again. Before any
// reseed the generator runs as if seeded with 1.
void randomSeed(uint64_t start);

// A number from low to high, both included (the two are swapped when low > high). Every
// number of the range is equally likely, up to a bias below one in four thousand million.
int32_t randomInt(int32_t low, int32_t high);

} // namespace plat
