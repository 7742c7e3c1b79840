// Ease curves: ends, known midpoints, and the overshoot the springy ones are for.
#include "platform/tweens/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace driftwood::platform {
namespace {

// Kept by hand: the test of the ends covers just the curves named here, so a new Ease value needs
// an entry too.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndStaysContinuousAtItsEnds) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        // The formulas themselves meet the clamped ends (Expo's are off by 2^-10 by design).
        EXPECT_NEAR(EvaluateEase(e, 1e-6f), 0.0f, 2e-3f);
        // The tolerance must also let the Circ curves through, which are steepest at an end:
        // InCirc at 1 - 1e-6 is short of 1 by about sqrt(2e-6), or 0.0014.
        EXPECT_NEAR(EvaluateEase(e, 1.0f - 1e-6f), 1.0f, 2e-3f);
        // Input outside 0 to 1 is clamped, so even the curves that overshoot rest exactly on 0 and
        // 1 there.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked out from the formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, InOutCubic at 0.25 is 4
    // * 0.25^3 = 0.0625, InExpo at 0.5 is 2^-5 = 1/32.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticOvershoot) {
    // Starting at the ends of the plain range, 0 and 1, these move only when a sample leaves it;
    // the samples run from 0.01 to 0.99.
    float lowest = 0.0f;
    float highest = 1.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
        highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
        highest = std::max(highest, EvaluateEase(Ease::OutElastic, t));
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 1.05f);
}

}  // namespace
}  // namespace driftwood::platform
