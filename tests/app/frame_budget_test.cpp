// FrameBudget: what the browser's picture starts at and how it gives way to slow frames.
#include "app/frame_budget.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace driftwood::app {
namespace {

// Feeds frames of one length; counts the changes it asked for.
int Feed(FrameBudget& budget, int frames, double seconds) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) changes += budget.Frame(seconds) ? 1 : 0;
    return changes;
}

TEST(FrameBudgetTest, StartsAtTheScreensRatioCappedWithMultisamplingOnlyForCoarsePixels) {
    struct Case {
        float screen;
        float ratio;
        bool multisampling;
    };
    for (const Case c : std::vector<Case>{{1.0f, 1.0f, true},
                                          {1.25f, 1.25f, true},
                                          {2.0f, 2.0f, false},
                                          {3.0f, 2.0f, false},
                                          {0.5f, 0.75f, true}}) {
        FrameBudget budget(c.screen);
        EXPECT_FLOAT_EQ(budget.pixelRatio(), c.ratio) << c.screen;
        EXPECT_EQ(budget.multisampling(), c.multisampling) << c.screen;
    }
}

TEST(FrameBudgetTest, FastFramesKeepEverythingAndTheWarmUpIsNotJudged) {
    FrameBudget budget(1.0f);
    EXPECT_EQ(Feed(budget, FrameBudget::WarmUpFrames, 0.5), 0);  // shaders being built
    EXPECT_EQ(Feed(budget, 600, 1.0 / 60.0), 0);
    EXPECT_TRUE(budget.multisampling());
    // A stall of seconds among fast frames is one slow frame, not a slow stretch.
    budget.Frame(30.0);
    EXPECT_EQ(Feed(budget, 600, 1.0 / 60.0), 0);
    EXPECT_TRUE(budget.multisampling());
}

TEST(FrameBudgetTest, SlowFramesGiveUpMultisamplingThenPixelsDownToTheFloorAndStayThere) {
    FrameBudget budget(1.0f);
    Feed(budget, FrameBudget::WarmUpFrames, 1.0 / 60.0);
    EXPECT_EQ(Feed(budget, FrameBudget::WindowFrames, 1.0 / 20.0), 1);
    EXPECT_FALSE(budget.multisampling());
    EXPECT_FLOAT_EQ(budget.pixelRatio(), 1.0f);
    Feed(budget, 1000, 1.0 / 20.0);
    EXPECT_FLOAT_EQ(budget.pixelRatio(), FrameBudget::MinRatio);
    EXPECT_EQ(Feed(budget, 1000, 1.0 / 20.0), 0) << "nothing further to give";
    // Fast again: it does not climb back (no saw-tooth); a new layout starts over.
    EXPECT_EQ(Feed(budget, 1000, 1.0 / 120.0), 0);
    EXPECT_FLOAT_EQ(budget.pixelRatio(), FrameBudget::MinRatio);
    budget.Reset(2.0f);
    EXPECT_FLOAT_EQ(budget.pixelRatio(), 2.0f);
}

TEST(FrameBudgetTest, VerySlowFramesAreJudgedEverySecond) {
    FrameBudget budget(2.0f);
    Feed(budget, FrameBudget::WarmUpFrames, 0.25);
    // Four frames a second: a window is four frames long, not thirty.
    EXPECT_EQ(Feed(budget, 4, 0.25), 1);
    EXPECT_FLOAT_EQ(budget.pixelRatio(), 1.6f);
}

TEST(FrameBudgetTest, APhoneStepsItsRatioDownAFifthAtATimeUntilFramesFit) {
    FrameBudget budget(3.0f);
    Feed(budget, FrameBudget::WarmUpFrames, 1.0 / 60.0);
    // Frames cost in proportion to the pixels drawn: 1/15 s at ratio 2, so ratio 1 fits.
    std::vector<float> ratios;
    for (int i = 0; i < 2000; ++i) {
        const double cost = (1.0 / 15.0) * (budget.pixelRatio() * budget.pixelRatio()) / 4.0;
        if (budget.Frame(cost)) ratios.push_back(budget.pixelRatio());
    }
    ASSERT_EQ(ratios.size(), 3u);
    EXPECT_FLOAT_EQ(ratios[0], 1.6f);
    EXPECT_FLOAT_EQ(ratios[1], 1.28f);
    EXPECT_NEAR(ratios[2], 1.024f, 1e-5);
}

}  // namespace
}  // namespace driftwood::app
