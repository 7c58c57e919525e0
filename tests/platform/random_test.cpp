// The pseudo-random generator: inclusive ranges, repeatable seeded runs, and clock
// reseeds that never repeat one another, however quickly they follow.
#include "platform/system/random.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace {

std::vector<int32_t> draws(int count, int32_t low, int32_t high)
{
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(plat::randomInt(low, high));
    return values;
}

TEST(Random, RangesIncludeBothEnds)
{
    constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();
    constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int32_t low, high;
        bool everyValueSeen; // small ranges: 2000 draws meet every value
    };
    const Case cases[] = {
        { "letter", 1, 26, true },
        { "case", 0, 1, true },
        { "digit", 0, 9, true },
        { "one value", 5, 5, true },
        { "negative", -3, 2, true },
        { "given high first", 9, 0, true },
        { "every int32", int32Min, int32Max, false },
        { "top of int32", int32Max - 1, int32Max, true },
    };
    plat::randomSeed(20240501);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t low = std::min(c.low, c.high);
        const int32_t high = std::max(c.low, c.high);
        std::set<int32_t> seen;
        for (int32_t value : draws(2000, c.low, c.high)) {
            EXPECT_GE(value, low);
            EXPECT_LE(value, high);
            seen.insert(value);
        }
        if (c.everyValueSeen)
            EXPECT_EQ(seen.size(), static_cast<size_t>(int64_t(high) - low + 1));
        else
            EXPECT_GT(seen.size(), 1990u);
    }
}

TEST(Random, DigitsComeEquallyOften)
{
    plat::randomSeed(7);
    int counts[10] = {};
    for (int32_t digit : draws(10000, 0, 9))
        ++counts[digit];
    for (int digit = 0; digit < 10; ++digit) {
        EXPECT_GT(counts[digit], 850) << digit;
        EXPECT_LT(counts[digit], 1150) << digit;
    }
}

TEST(Random, ASeedRepeatsItsRun)
{
    plat::randomSeed(42);
    const std::vector<int32_t> first = draws(50, 1, 1000000);
    plat::randomSeed(43);
    const std::vector<int32_t> other = draws(50, 1, 1000000);
    plat::randomSeed(42);
    EXPECT_EQ(draws(50, 1, 1000000), first);
    EXPECT_NE(other, first);
}

// A control id takes its two letters right after two reseeds; with a clock that has not
// moved on in between they would be the same letters, and ids made in one tick equal.
TEST(Random, ClockReseedsInQuickSuccessionStartDifferentRuns)
{
    std::set<std::vector<int32_t>> runs;
    for (int i = 0; i < 100; ++i) {
        plat::randomSeedFromClock();
        runs.insert(draws(3, 0, 1 << 30));
    }
    EXPECT_EQ(runs.size(), 100u);
}

} // namespace
