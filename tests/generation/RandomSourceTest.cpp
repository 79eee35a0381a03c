/*
 * Pins the random source to exact numbers, since a generated surname depends on nothing but the
 * clock reading and the draws that follow. A fixed clock supplies the reading, ReseedFromClock
 * turns it into a seed, and NextBelow advances that seed while producing a draw. The tests follow
 * that order and compare both the seed and the draws. The last one reads the real system clock
 * instead.
 */
#include "generation/RandomSource.h"

#include "FixedClock.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct ClockVector {
    TTimeOfDay reading;
    std::uint32_t seed;
    // Bounds and draws match by position. When both are empty, the vector checks the seed alone.
    std::vector<std::int32_t> bounds;
    std::vector<std::int32_t> draws;
};

// The seed is the number of milliseconds since midnight: 12:34:56.789 gives 43,200,000 + 2,040,000
// + 56,000 + 789 = 45,296,789. The last row is the largest reading of a day.
const ClockVector kClockVectors[] = {
    {{0, 0, 0, 0}, 0, {15, 11, 5, 10}, {0, 0, 4, 2}},
    {{12, 34, 56, 789}, 45'296'789, {15, 11, 5, 10}, {7, 2, 1, 0}},
    {{8, 15, 30, 19}, 29'730'019, {15, 11, 5, 20}, {2, 1, 2, 14}},
    {{23, 59, 59, 999}, 86'399'999, {}, {}},
};

// The order of the bounds matters, because each draw starts from the seed the previous one left.
std::vector<std::int32_t> DrawAll(TRandomSource& random, const std::vector<std::int32_t>& bounds) {
    std::vector<std::int32_t> draws;
    for (const std::int32_t bound : bounds) {
        draws.push_back(random.NextBelow(bound));
    }
    return draws;
}

} // namespace

TEST(RandomSource, SeedIsZeroUntilTheFirstReseed) {
    // The clock here reads a nonzero time, so a zero seed shows that construction does not consult
    // it.
    EXPECT_EQ(TRandomSource(FixedClock({12, 34, 56, 789})).Seed(), 0u);
}

TEST(RandomSource, ClockReadingsGiveTheirSeedsAndDraws) {
    for (const ClockVector& vector : kClockVectors) {
        TRandomSource random(FixedClock(vector.reading));
        random.ReseedFromClock();
        EXPECT_EQ(random.Seed(), vector.seed);
        EXPECT_EQ(DrawAll(random, vector.bounds), vector.draws) << "seed " << vector.seed;
    }
}

TEST(RandomSource, TheFirstDrawFromSeedZeroMovesTheSeedToOne) {
    TRandomSource random(FixedClock({0, 0, 0, 0}));
    random.ReseedFromClock();
    EXPECT_EQ(random.NextBelow(15), 0);
    EXPECT_EQ(random.Seed(), 1u);
}

TEST(RandomSource, EveryDrawAdvancesTheSeedOnceWhateverTheBound) {
    TRandomSource one(FixedClock({12, 34, 56, 789}));
    TRandomSource widest(FixedClock({12, 34, 56, 789}));
    one.ReseedFromClock();
    widest.ReseedFromClock();
    std::uint32_t expected = one.Seed();
    for (int draw = 0; draw < 1000; ++draw) {
        // Unsigned 32-bit arithmetic wraps modulo 2^32, which is part of the recurrence. From seed
        // 0 it gives 1, as the test above expects.
        expected = expected * 134775813u + 1u;
        // A bound of 1 leaves 0 as the sole result, yet the seed must still move.
        ASSERT_EQ(one.NextBelow(1), 0);
        ASSERT_LT(widest.NextBelow(INT32_MAX), INT32_MAX);
        ASSERT_EQ(one.Seed(), expected) << "draw " << draw;
        ASSERT_EQ(widest.Seed(), expected) << "draw " << draw;
    }
}

TEST(RandomSource, ReseedingInTheSameMillisecondRepeatsTheDraws) {
    TRandomSource random(FixedClock({8, 15, 30, 19}));
    const std::vector<std::int32_t> bounds = {15, 11, 5, 20, 1000};
    random.ReseedFromClock();
    const auto first = DrawAll(random, bounds);
    // Reseeding replaces the seed the five draws had reached, so the sequence starts over.
    random.ReseedFromClock();
    EXPECT_EQ(DrawAll(random, bounds), first);
}

TEST(RandomSource, ASwappedClockTakesEffectAtTheNextReseed) {
    TRandomSource random(FixedClock({0, 0, 0, 0}));
    random.SetClock(FixedClock({12, 34, 56, 789}));
    random.ReseedFromClock();
    EXPECT_EQ(random.Seed(), 45'296'789u);
}

TEST(SystemClock, ReadsTheUtcTimeOfDay) {
    // std::time reads the kernel's coarse clock, which may still show the last second when the
    // precise clock behind SystemTimeOfDayUtc has passed into the next, so both sides read that
    // one.
    const auto secondsNow = [] {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    };
    const std::time_t before = secondsNow();
    const TTimeOfDay now = SystemTimeOfDayUtc();
    const std::time_t after = secondsNow();

    EXPECT_GE(now.Millisecond, 0);
    EXPECT_LE(now.Millisecond, 999);
    const long secondOfDay = (now.Hour * 60L + now.Minute) * 60 + now.Second;
    const long beforeOfDay = static_cast<long>(before % 86400);
    const long afterOfDay = static_cast<long>(after % 86400);
    // If midnight falls between the readings, before can be 86399 and after 0, and no ordered
    // range exists to compare with.
    if (beforeOfDay <= afterOfDay) { // not straddling midnight
        EXPECT_GE(secondOfDay, beforeOfDay);
        EXPECT_LE(secondOfDay, afterOfDay);
    }
}
