/*
 * Checks BURGERS_ASSERT in both build kinds: with NDEBUG the condition is never evaluated;
 * otherwise a failure prints file, line and condition, then aborts.
 */
#include "platform/assertion.h"

#include <gtest/gtest.h>

namespace {

#ifdef NDEBUG

TEST(Assertion, ReleaseBuildsDoNotEvaluateTheCondition) {
    int evaluated = 0;
    BURGERS_ASSERT(++evaluated == 0);
    EXPECT_EQ(evaluated, 0);
}

#else

TEST(AssertionDeathTest, ABrokenPreconditionNamesItselfAndAborts) {
    EXPECT_DEATH(BURGERS_ASSERT(1 + 1 == 3), "assertion_test.cpp:[0-9]+: assertion failed: 1 \\+ 1 == 3");
}

#endif

}  // namespace
