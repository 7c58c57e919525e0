// The always-on check: silent and evaluated once when it holds, and when it does not,
// the condition with its file and line on stderr, then an abort, in every build type.
#include "platform/core/check.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(Check, AHeldConditionIsEvaluatedOnceAndPassesSilently)
{
    int evaluations = 0;
    QUORLIN_CHECK(++evaluations == 1);
    EXPECT_EQ(evaluations, 1);
}

TEST(CheckDeathTest, ABrokenConditionSaysWhereAndAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int* missing = nullptr;
    EXPECT_DEATH(
        QUORLIN_CHECK(missing != nullptr), R"(check_test\.cpp:[0-9]+: check failed: missing != nullptr)");
    EXPECT_EXIT(QUORLIN_CHECK(1 + 1 == 3), testing::KilledBySignal(SIGABRT), "check failed: 1 \\+ 1 == 3");
}

} // namespace
