// SampleBudget: which runs of frame times lower the samples, and how far.
#include "render/sample_budget.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace driftwood::render {
namespace {

constexpr double Budget = 1.0 / 60.0;
constexpr double Slow = 0.030, Quick = 0.010;

// Feeds the times in turn; the samples after each lowering.
std::vector<int> Lowerings(SampleBudget& budget, const std::vector<double>& times) {
    std::vector<int> after;
    for (double t : times)
        if (budget.Add(t)) after.push_back(budget.samples());
    return after;
}

std::vector<double> Frames(int count, double seconds) {
    return std::vector<double>(static_cast<std::size_t>(count), seconds);
}

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SampleBudgetTest, LowersOnlyWhenMostFramesOfAStretchRunOver) {
    constexpr int Settle = SampleBudget::SettleFrames, Stretch = SampleBudget::Stretch;
    constexpr int Over = SampleBudget::OverToDrop;
    struct Case {
        const char* what;
        int samples;
        std::vector<double> times;
        std::vector<int> lowered;
    };
    const std::vector<Case> cases = {
        {"quick frames keep every sample", 4, Frames(10 * Stretch, Quick), {}},
        {"slow frames halve the samples, then take them all",
         4,
         Frames(4 * (Settle + Stretch), Slow),
         {2, 0}},
        {"eight go down one halving at a time", 8, Frames(4 * (Settle + Stretch), Slow), {4, 2, 0}},
        {"slow settling frames do not count", 4, Join(Frames(Settle, Slow), Frames(Stretch, Quick)), {}},
        {"one frame short of most is not enough",
         4,
         Join(Frames(Settle, Quick), Join(Frames(Over - 1, Slow), Frames(Stretch - Over + 1, Quick))),
         {}},
        {"most is enough",
         4,
         Join(Frames(Settle, Quick), Join(Frames(Over, Slow), Frames(Stretch - Over, Quick))),
         {2}},
        {"each stretch counts afresh",
         4,
         Join(Frames(Settle + Stretch - Over + 1, Quick),
              Join(Frames(2 * (Over - 1), Slow), Frames(Stretch - Over + 1, Quick))),
         {}},
        {"no samples, nothing to lower", 0, Frames(4 * Stretch, Slow), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleBudget budget(c.samples, Budget);
        EXPECT_EQ(Lowerings(budget, c.times), c.lowered);
    }
}

TEST(SampleBudgetTest, ReportsTheMeanOfTheStretchThatLowered) {
    SampleBudget budget(4, Budget);
    std::vector<int> lowered = Lowerings(
        budget, Join(Frames(SampleBudget::SettleFrames, 1.0), Frames(SampleBudget::Stretch, 0.025)));
    ASSERT_EQ(lowered, std::vector<int>{2});
    EXPECT_NEAR(budget.lastStretchSeconds(), 0.025, 1e-9);
}

}  // namespace
}  // namespace driftwood::render
