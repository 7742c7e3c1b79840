// SampleBudget: which runs of frame times start the samples, lower them, and how far.
#include "render/sample_budget.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace driftwood::render {
namespace {

// Feeds made-up frame times to SampleBudget and compares what it answers, written out as a string,
// with the expected string. Times are built from runs of equal frames, with lengths taken from the
// class's own Settle, Stretch and Over constants, so the cases follow when those are tuned. A
// budget carries state from frame to frame, so the order of the runs matters and each case gets a
// new budget.
constexpr double Budget = 1.0 / 60.0;
constexpr double Quick = 0.004, Fair = 0.007, Middling = 0.012, Slow = 0.030;  // a budget's 1/4, 0.4, 3/4, 2x
constexpr int Settle = SampleBudget::SettleFrames, Stretch = SampleBudget::Stretch;
constexpr int Over = SampleBudget::OverToDrop;

// What the budget said, in turn: "start", then the samples after each lowering.
std::string Verdicts(SampleBudget& budget, const std::vector<double>& times) {
    // Slow frames after a start at four samples read "start4 2 0 ". A lone "0 " means the budget
    // went to none without ever starting. Other verdicts add nothing, and each entry ends in a
    // space, which the expected strings must have too.
    std::string said;
    for (double t : times) {
        const SampleBudget::Verdict v = budget.Add(t);
        if (v == SampleBudget::Verdict::Start) said += "start" + std::to_string(budget.samples()) + " ";
        if (v == SampleBudget::Verdict::Lower) said += std::to_string(budget.samples()) + " ";
    }
    return said;
}

std::vector<double> Frames(int count, double seconds) {
    // Parentheses pick the constructor that takes a count and a value; braces would ask for a list
    // of elements.
    return std::vector<double>(static_cast<std::size_t>(count), seconds);
}

std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The frames that get the samples started.
std::vector<double> Started() {
    // The first Settle frames are passed over and the next Stretch frames are judged, so this is
    // the shortest run that gets a verdict.
    return Frames(Settle + Stretch, Quick);
}

TEST(SampleBudgetTest, StartsLowersAndStopsByTheFramesOfAStretch) {
    struct Case {
        const char* what;
        int samples;
        std::vector<double> times;
        std::string said;
    };
    // In "each stretch counts afresh", Stretch - Over + 1 quick frames and the first Over - 1 slow
    // ones fill one stretch, and the other Over - 1 slow ones open the next. Neither stretch
    // reaches Over, though 2 * (Over - 1) slow frames come in a row.
    const std::vector<Case> cases = {
        {"quick frames start the samples and keep them", 4, Join({Started(), Frames(10 * Stretch, Quick)}),
         "start4 "},
        {"frames with no room for samples never start them", 4, Frames(4 * (Settle + Stretch), Middling),
         "0 "},
        {"frames with room for two start with two", 4, Frames(4 * (Settle + Stretch), Fair), "start2 "},
        {"the median decides, not a few slow frames", 4,
         Join({Frames(Settle, Quick), Frames(Stretch / 2 - 1, Slow), Frames(Stretch / 2 + 1, Quick)}),
         "start4 "},
        {"frames that fit with samples keep them", 4, Join({Started(), Frames(10 * Stretch, Middling)}),
         "start4 "},
        {"slow frames halve the samples, then take them all", 4,
         Join({Started(), Frames(4 * (Settle + Stretch), Slow)}), "start4 2 0 "},
        {"eight with room for them go down one halving at a time", 8,
         Join({Frames(Settle + Stretch, 0.002), Frames(4 * (Settle + Stretch), Slow)}), "start8 4 2 0 "},
        {"eight without room for them start with four", 8, Started(), "start4 "},
        {"slow settling frames do not count", 4,
         Join({Frames(Settle, Slow), Frames(Stretch, Quick), Frames(Settle, Slow), Frames(Stretch, Quick)}),
         "start4 "},
        {"one frame short of most is not enough", 4,
         Join({Started(), Frames(Settle, Quick), Frames(Over - 1, Slow), Frames(Stretch - Over + 1, Quick)}),
         "start4 "},
        {"most is enough", 4,
         Join({Started(), Frames(Settle, Quick), Frames(Over, Slow), Frames(Stretch - Over, Quick)}),
         "start4 2 "},
        {"each stretch counts afresh", 4,
         Join({Started(), Frames(Settle + Stretch - Over + 1, Quick), Frames(2 * (Over - 1), Slow),
               Frames(Stretch - Over + 1, Quick)}),
         "start4 "},
        {"no samples wanted, nothing to start", 0, Frames(4 * Stretch, Quick), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleBudget budget(c.samples, Budget);
        EXPECT_EQ(Verdicts(budget, c.times), c.said);
    }
}

TEST(SampleBudgetTest, SamplesAreNoneUntilStartedAndTheLoweringStretchIsReported) {
    SampleBudget budget(4, Budget);
    EXPECT_EQ(budget.samples(), 0);
    EXPECT_EQ(Verdicts(budget, Started()), "start4 ");
    EXPECT_EQ(budget.samples(), 4);
    // The settling frames last a whole second each, so a single one counted in the stretch would
    // push the reported time away from 0.025.
    EXPECT_EQ(Verdicts(budget, Join({Frames(Settle, 1.0), Frames(Stretch, 0.025)})), "2 ");
    EXPECT_NEAR(budget.lastStretchSeconds(), 0.025, 1e-9);
}

}  // namespace
}  // namespace driftwood::render
