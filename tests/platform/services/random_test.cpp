// Random: a seed pins every number, and the ranges keep their ends.
#include "platform/services/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace driftwood::platform {
namespace {

// These numbers are the contract of a replayable headless run: if they change, every pinned run does.
TEST(Random, SeedPinsTheSequence) {
    // All draws below come from this one generator, so their order is part of what is pinned: a
    // call added or moved changes the numbers after it. The floats are compared exactly, since a
    // replay needs the same bits and not close values.
    Random r(42);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(r.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{6, 24, 50, 62, 81}));
    EXPECT_EQ(r.Range(-2.5f, 7.0f), -1.60635126f);
    EXPECT_EQ(r.Range(-2.5f, 7.0f), 2.95841813f);
    EXPECT_EQ(r.Range(-2.5f, 7.0f), 1.04243314f);
    EXPECT_EQ(r.Value(), 0.273874074f);
    EXPECT_EQ(r.Value(), 0.390270859f);
    EXPECT_EQ(r.Value(), 0.0123827467f);
    const glm::vec2 p = r.InsideUnitCircle();
    EXPECT_EQ(p.x, 0.0474111475f);
    EXPECT_EQ(p.y, 0.370542616f);
    std::vector<bool> coins;
    for (int i = 0; i < 8; ++i) coins.push_back(r.Chance(0.5f));
    EXPECT_EQ(coins, (std::vector<bool>{false, false, false, false, true, true, true, false}));
    // Being last, this also notices when an earlier call begins to take more or fewer draws than
    // before.
    EXPECT_EQ(r.Next(), 2754439531571637074ull);
}

TEST(Random, ReseedingReplays) {
    Random a(7);
    Random b(8);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 4; ++i) first.push_back(a.Next());
    std::vector<std::uint64_t> other;
    for (int i = 0; i < 4; ++i) other.push_back(b.Next());
    EXPECT_NE(first, other);
    // b has already drawn four numbers; seeding must drop that state and start over just as a new
    // Random(7) does.
    b.Seed(7);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.Next(), first[static_cast<std::size_t>(i)]);
}

TEST(Random, IntRangeKeepsItsBounds) {
    struct Case {
        int min, max;
        int low, high;  // the values that must all show up, inclusive
    };
    const Case cases[] = {
        {0, 3, 0, 2},    // max is never drawn
        {-2, 2, -2, 1},  // negative bounds
        {5, 6, 5, 5},    // one value
        {4, 4, 4, 4},    // empty range gives min
        {3, 0, 1, 3},    // reversed: (max, min]
    };
    Random r(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        // The widest case has four values, so 400 draws leave practically no chance of missing
        // one, and the fixed seed makes the outcome the same on each run.
        for (int i = 0; i < 400; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            seen.insert(v);
        }
        // The bounds were checked on every draw, so the right count means each value came up: for
        // (3, 0) that is 3 - 1 + 1 = 3 values.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1));
    }
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so a plain max - min would
        // overflow.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX) << "the widest range does not overflow";
    }
}

TEST(Random, FloatsStayInsideTheirRanges) {
    Random r(3);
    // Both start outside 0 to 1, on the far side, so the first draw replaces them.
    float lowest = 2, highest = -1;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // Bounds in reverse order are accepted, and either end may come up.
        const float f = r.Range(10.0f, -10.0f);
        ASSERT_GE(f, -10.0f);
        ASSERT_LE(f, 10.0f);
        const glm::vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // Among 20000 even draws about 20 fall below 0.001 and as many above 0.999, so the values
    // really reach towards both ends.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ChanceAtTheEdgesIsCertain) {
    Random r(9);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(r.Chance(1.0f));
        ASSERT_FALSE(r.Chance(0.0f));
        ASSERT_FALSE(r.Chance(-1.0f));
        // NaN counts as no chance at all, like zero and negative values.
        ASSERT_FALSE(r.Chance(NAN));
        hits += r.Chance(0.25f) ? 1 : 0;
    }
    // A quarter of 1000 is 250 with a standard deviation of about 14, so a margin of 60 is more
    // than four deviations wide.
    EXPECT_NEAR(hits, 250, 60);
}

}  // namespace
}  // namespace driftwood::platform
