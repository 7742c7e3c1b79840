// The floating joystick: where it appears, its vector, and the touches it must leave alone.
#include "platform/ui/floating_joystick.hpp"

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::FloatingJoystick;

void ExpectVec(glm::vec2 v, glm::vec2 expected) {
    EXPECT_NEAR(v.x, expected.x, 1e-4f);
    EXPECT_NEAR(v.y, expected.y, 1e-4f);
}

class FloatingJoystickTest : public UiFixture {
  protected:
    FloatingJoystickTest() : stick(engine().CreateObject("Joystick").AddComponent<FloatingJoystick>()) {
        auto& canvas = MakeCanvas();
        MakeButton(canvas, "upgrade", {470, 850}, {100, 100}, clicks);
        RunFrames(1);
    }
    FloatingJoystick& stick;
    int clicks = 0;
};

TEST_F(FloatingJoystickTest, AppearsUnderTheFingerAndDragUpIsForward) {
    int downs = 0, ups = 0;
    auto a = stick.onPointerDown.Connect([&] { ++downs; });
    auto b = stick.onPointerUp.Connect([&] { ++ups; });
    EXPECT_FALSE(stick.visible());

    Press({200, 700});
    EXPECT_TRUE(stick.visible());
    ExpectVec(stick.BaseScreenPosition(), {200, 700});
    ExpectVec(stick.Direction(), {0, 0});
    EXPECT_EQ(downs, 1);

    Move({200, 655});  // up the screen by half the radius
    ExpectVec(stick.Direction(), {0, 0.5f});
    Move({245, 700});  // right
    ExpectVec(stick.Direction(), {0.5f, 0});
    Move({200 + 300, 700 + 400});  // far beyond the radius, down-right
    ExpectVec(stick.Direction(), {0.6f, -0.8f});
    EXPECT_NEAR(glm::length(stick.Direction()), 1.0f, 1e-5f);
    ExpectVec(stick.KnobScreenPosition(), {200 + 54, 700 + 72});  // knob stays on the 90 px ring
    Move({200, 100});                                             // into the top third: still this touch's
    ExpectVec(stick.Direction(), {0, 1});

    Release();
    EXPECT_FALSE(stick.visible());
    ExpectVec(stick.Direction(), {0, 0});
    EXPECT_EQ(ups, 1);
}

TEST_F(FloatingJoystickTest, IgnoresTouchesOnTheTopThirdAndOnWidgets) {
    Press({270, 300});  // the top third ends at 320
    EXPECT_FALSE(stick.visible());
    Move({270, 700});
    ExpectVec(stick.Direction(), {0, 0});
    Release();

    Press({470, 850});  // on the button
    EXPECT_FALSE(stick.visible());
    EXPECT_TRUE(events->PointerConsumedThisFrame());
    Move({300, 700});
    ExpectVec(stick.Direction(), {0, 0});
    Move({470, 850});
    Release();
    EXPECT_EQ(clicks, 1);

    // The other way round: a stick touch that wanders over the button neither presses nor clicks it.
    Press({400, 700});
    EXPECT_FALSE(events->PointerConsumedThisFrame());
    Move({470, 850});
    EXPECT_TRUE(stick.visible());
    EXPECT_EQ(events->pressedSelectable(), nullptr);
    Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(FloatingJoystickTest, SteeringAddsToTheFingerAndBothScaleWithTheScreen) {
    input().steer = {1, 0};
    ExpectVec(stick.Direction(), {1, 0});
    Press({200, 700});
    Move({200, 610});  // full forward
    ExpectVec(stick.Direction(), {std::sqrt(0.5f), std::sqrt(0.5f)});
    ExpectVec(stick.FingerDirection(), {0, 1});
    Release();
    input().steer = {0, 0};

    input().screenSize = {1080, 1920};
    EXPECT_FLOAT_EQ(stick.ScreenRadius(), 180.0f);
    Press({400, 1400});
    Move({400, 1310});
    ExpectVec(stick.Direction(), {0, 0.5f});
    Release();
}

TEST_F(FloatingJoystickTest, ReadersEarlierInTheFrameSeeTheSameTouch) {
    // A mover that runs in the fixed step, before any Update, reads this frame's vector.
    struct Mover : platform::Component {
        FloatingJoystick* stick = nullptr;
        glm::vec2 seen{0.0f};
        void FixedUpdate() override { seen = stick->Direction(); }
    };
    Mover& mover = engine().CreateObject("Mover").AddComponent<Mover>();
    mover.stick = &stick;
    RunFrames(1);
    input().PointerDown({200, 700});
    RunFrames(1);
    input().PointerMove({200, 610});
    RunFrames(2);  // two frames so a fixed step surely runs
    ExpectVec(mover.seen, {0, 1});
    input().PointerUp();
    RunFrames(2);
    ExpectVec(mover.seen, {0, 0});
}

}  // namespace
}  // namespace driftwood::testing
