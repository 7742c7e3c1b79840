// MaxSign, CalculateMaxSignPosition and GoldView: the sign follows the stack's fullness, rises
// per upgrade level, and the gold counter writes shorthand and pulses on every update.
#include <gtest/gtest.h>

#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"
#include "stacks/calculate_max_sign_position.hpp"
#include "stacks/gold_view.hpp"
#include "stacks/max_sign.hpp"
#include "station_test_support.hpp"

namespace driftwood::stacks::testing {
namespace {

// Checks the displays that follow game values: the shorthand for gold amounts, a sign that shows
// while a stack is full, the height of that sign, and a counter that pulses. The widgets come from
// the station templates and get a first frame before they are checked. After that, some checks
// follow a change directly and others wait for a frame, which shows whether the widget reacts to
// the change itself or on its next update.
TEST(GoldViewShorthandTest, RoundsDownToThousandsAndMillions) {
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    // The amounts sit on both sides of each change of unit: 999 keeps its digits and 1000 becomes
    // 1K, while 999999 stays 999K instead of rounding up to 1M.
    for (Case c : {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1K"}, Case{1999, "1K"},
                   Case{999999, "999K"}, Case{1000000, "1M"}, Case{2500000, "2M"}, Case{999999999, "999M"}})
        EXPECT_EQ(GoldView::Shorthand(c.amount), c.text) << c.amount;
}

class IndicatorsTest : public StationFixture {};

TEST_F(IndicatorsTest, MaxSignShowsExactlyWhileTheStackIsFull) {
    StackController& stack = MakeStack("Pile", 3);
    // The records go in before Init, which builds the stack from them.
    Fill(stack.Data(), "Wood", 3);
    stack.Init(stack.Data());
    platform::GameObject* holder =
        engine().Instantiate(scenes::StationTemplateNames::MaxSign, &stack.transform());
    auto& max = *holder->GetComponent<MaxSign>();
    platform::GameObject& sign = *max.signObject;

    RunFrames(1);
    EXPECT_EQ(max.stack.Get(), &stack);  // found on its parent
    EXPECT_TRUE(sign.activeSelf());

    platform::GameObject& taken = stack.TakeLastItem()->gameObject();
    max.Refresh();
    EXPECT_FALSE(sign.activeSelf());

    // One frame is far shorter than the 0.2 s flight, so fullness has to count items still in the
    // air.
    stack.AddItem(taken.GetComponent<StackItem>());  // full again while still flying in
    RunFrames(1);
    EXPECT_TRUE(sign.activeSelf());
    stack.limitUpgrade = platform::IntRef::Constant(2);  // an upgrade makes room
    RunFrames(1);
    EXPECT_FALSE(sign.activeSelf());
}

TEST_F(IndicatorsTest, MaxSignRisesAStepPerUpgradeLevel) {
    platform::SharedInt& level = signals().GetSharedInt("testStackSizeUpgradeIndex");
    platform::GameObject* holder = engine().Instantiate(scenes::StationTemplateNames::MaxSign);
    auto& lift = *holder->GetComponent<CalculateMaxSignPosition>();
    lift.stepOffset = 0.3f;
    lift.upgradeIndex = &level;
    // The rest height is set before the first frame, and the steps are added to it: level 2 gives
    // 1.5 + 2 * 0.3 = 2.1.
    lift.target->transform().SetLocalPosition({0, 1.5f, 0});
    RunFrames(1);
    EXPECT_NEAR(lift.target->transform().LocalPosition().y, 1.5f, 1e-5f);
    level.Set(2);
    // No frame runs after Set, so the sign moves within the call.
    EXPECT_NEAR(lift.target->transform().LocalPosition().y, 2.1f, 1e-5f);
    level.Set(1);
    // Going down from level 2 gives 1.5 + 0.3 = 1.8, so the height is worked out from rest and not
    // added up change by change.
    EXPECT_NEAR(lift.target->transform().LocalPosition().y, 1.8f, 1e-5f);
}

TEST_F(IndicatorsTest, GoldCounterFollowsTheGoldAndPulsesOnEveryUpdate) {
    // Set before the widget exists, so the counter has to read the current value when it starts
    // and not only wait for changes.
    gold().Set(1500);
    platform::GameObject& hud = engine().CreateObject("Hud");
    hud.AddComponent<platform::Canvas>();
    platform::GameObject* widget =
        engine().Instantiate(scenes::StationTemplateNames::GoldView, &hud.transform());
    auto& view = *widget->GetComponent<GoldView>();
    RunFrames(1);
    EXPECT_EQ(view.text->text, "1K");

    // Runs 24 frames, 0.4 s, and returns the largest scale seen. It moves time on, so a check that
    // follows it sees the widget after the pulse.
    auto pulsePeak = [&] {
        float peak = 0.0f;
        for (int frame = 0; frame < 24; ++frame) {
            RunFrames(1);
            peak = std::max(peak, widget->transform().LocalScale().x);
        }
        return peak;
    };
    // The tolerance is needed because the scale is seen only once a frame, and the true peak can
    // fall between two frames.
    EXPECT_NEAR(pulsePeak(), GoldView::kPulseScale, 0.02f);
    EXPECT_NEAR(widget->transform().LocalScale().x, 1.0f, 1e-3f);

    gold().Set(1700);  // same text, still a pulse
    EXPECT_EQ(view.text->text, "1K");
    EXPECT_NEAR(pulsePeak(), GoldView::kPulseScale, 0.02f);

    gold().Set(42);
    EXPECT_EQ(view.text->text, "42");
    EXPECT_NEAR(pulsePeak(), GoldView::kPulseScale, 0.02f);
    EXPECT_NEAR(widget->transform().LocalScale().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace driftwood::stacks::testing
