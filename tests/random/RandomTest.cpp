/*
 * Pins down the behaviour of the global random source: repeatability, range and evenness. The
 * tests share one hidden generator state, so each begins by seeding or pinning it and none relies
 * on what an earlier one left behind. Sequences are compared by drawing a list, rewinding with the
 * same seed and drawing again.
 */
#include "host/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::vector<int> Draw(int n, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random(n));
    return values;
}

}  // namespace

TEST(Random, SameSeedSameSequenceOtherSeedOther)
{
    RandSeed(42);
    const auto first = Draw(1000, 50);
    RandSeed(42);
    EXPECT_EQ(Draw(1000, 50), first);
    RandSeed(43);
    EXPECT_NE(Draw(1000, 50), first);
}

TEST(Random, NonPositiveRangeGivesZero)
{
    RandSeed(7);
    for (int n : {0, -1, -1000000})
        EXPECT_EQ(Random(n), 0) << n;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random(1), 0);
}

TEST(Random, EveryValueOfTheRangeComesEvenly)
{
    RandSeed(1);
    // With a chance of 1/6 the standard deviation is about 91 hits, so the 500 allowed is over
    // five of them.
    constexpr int kRange = 6, kDraws = 60000;
    std::array<int, kRange> hits{};
    for (int i = 0; i < kDraws; ++i) {
        const int v = Random(kRange);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, kRange);
        ++hits[v];
    }
    // 10000 expected per value; a fair source stays well inside +-5 %.
    for (int h : hits) {
        EXPECT_GT(h, 9500);
        EXPECT_LT(h, 10500);
    }
}

TEST(Random, LargeRangesStayInside)
{
    RandSeed(99);
    bool upperHalf = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random(2147483647);
        ASSERT_GE(v, 0);
        // 1073741824 is 2^30, the middle of the range; a generator with fewer bits would never
        // reach it.
        upperHalf |= v >= 1073741824;
    }
    EXPECT_TRUE(upperHalf);
}

TEST(Random, PinnedSeedMakesRandomizeRepeatable)
{
    PinRandomSeed(1234);
    const auto first = Draw(4800, 20);
    // Moves the sequence on, so the match below needs Randomize to return to the pinned start.
    Random(10);
    Randomize();
    EXPECT_EQ(Draw(4800, 20), first);
}

TEST(Random, TheWideFormDrawsWholeSpansAndSharesTheSequence)
{
    // A span that fits is the same draw as Random's.
    RandSeed(5);
    const auto narrow = Draw(1000, 20);
    RandSeed(5);
    for (int expected : narrow)
        EXPECT_EQ(RandomWide(1000), expected);
    // A span of 2^33 reaches above 2^32, never wraps below 0.
    RandSeed(6);
    const int64_t span = int64_t{1} << 33;
    bool aboveThirtyTwoBits = false;
    for (int i = 0; i < 1000; ++i) {
        const int64_t v = RandomWide(span);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, span);
        aboveThirtyTwoBits |= v >= (int64_t{1} << 32);
    }
    EXPECT_TRUE(aboveThirtyTwoBits);
    EXPECT_EQ(RandomWide(0), 0);
}
