// Flights on the deterministic loop: duration, the height curve and rotation blend on the
// way, places that move while an item flies, the landing pulse, and landing listeners that
// call back into the stack.
#include <gtest/gtest.h>

#include <vector>

#include "stacks/stack_controller.hpp"
#include "stacks/stack_test_support.hpp"

namespace driftwood::stacks {
namespace {

using stack_testing::Near;
using stack_testing::StackFixture;

// Steps flights frame by frame at 60 frames a second and checks where an item is, when it lands
// and what its landing sets off. AddItem starts a flight, the frame updates move the item towards
// its current place, and the landing parents it to the stack, raises onAddItem and may start a
// scale pulse. Frame counts in the tests are durations times 60, so changing the fixed step would
// change them. The later tests let listeners change the stack during a landing.
class StackFlightTest : public StackFixture {};

TEST_F(StackFlightTest, ItemLandsOnTheFrameItsFlightTimeIsUp) {
    struct Case {
        float duration;
        int frames;
    };
    // 0.25 s is 15 frames, 0.4 s is 24 and 1 s is 60. A flight of zero length still needs one
    // frame: the item lands in the next update, never inside AddItem.
    for (Case c : {Case{0.25f, 15}, Case{0.4f, 24}, Case{1.0f, 60}, Case{0.0f, 1}}) {
        SCOPED_TRACE(c.duration);
        StackController& stack = MakeStack("Stack", 10, c.duration);
        StackItem& item = MakeItem("Gold");
        int landings = 0;
        auto sub = stack.onAddItem.Connect([&](StackItem& i) {
            EXPECT_EQ(&i, &item);
            ++landings;
        });
        stack.AddItem(&item);
        // Stops one frame short to prove that the item is not early. For the zero case this runs
        // no frames and checks the state right after the add.
        RunFrames(c.frames - 1);
        EXPECT_EQ(landings, 0);
        EXPECT_EQ(stack.LandedCount(), 0);
        RunFrames(1);
        EXPECT_EQ(landings, 1);
        EXPECT_EQ(stack.LandedCount(), 1);
        EXPECT_TRUE(stack.UpdateItems().empty());
        EXPECT_EQ(item.transform().Parent(), &stack.transform());
        EXPECT_TRUE(Near(item.transform().Position(), stack.PlacePosition(0)));
        // More frames must not land the same item again.
        RunFrames(10);
        EXPECT_EQ(landings, 1);
    }
}

TEST_F(StackFlightTest, FrozenGameTimeHoldsTheFlight) {
    StackController& stack = MakeStack("Stack", 10, 0.25f);
    StackItem& item = MakeItem("Gold");
    stack.AddItem(&item);
    // 5 frames before the freeze and 10 after it make up the 15 of a 0.25 s flight. The 60 frozen
    // frames add nothing, so flights follow scaled game time.
    RunFrames(5);
    engine().SetTimeScale(0.0);
    RunFrames(60);
    EXPECT_EQ(stack.LandedCount(), 0);
    engine().SetTimeScale(1.0);
    RunFrames(10);
    EXPECT_EQ(stack.LandedCount(), 1);
}

// At half time the item is midway along the straight line, raised by the arc's peak of 2, and
// turned 45 of the 90 degrees towards the stack point's rotation.
TEST_F(StackFlightTest, HalfWayTheItemIsLiftedByTheCurveAndHalfTurned) {
    StackController& stack = MakeStack("Stack", 10, 0.5f);
    stack.movementYCurve = HeightCurve::Arc(2.0f);
    platform::GameObject& point = engine().CreateObject("Point", &stack.transform());
    point.transform().SetLocalEulerDegrees({0, 90, 0});
    stack.stackPoint = &point;
    const glm::vec3 start{4, 0, 0};
    StackItem& item = MakeItem("Wood", start);
    stack.AddItem(&item);
    RunFrames(15);  // 0.25 s of 0.5

    const glm::vec3 target = stack.PlacePosition(0);
    const glm::vec3 straight = start + 0.5f * (target - start);
    EXPECT_TRUE(Near(item.transform().Position(), straight + glm::vec3(0, 2.0f, 0), 1e-3f));
    const float angle = glm::degrees(glm::angle(item.transform().Rotation()));
    EXPECT_NEAR(angle, 45.0f, 0.5f);
}

// The target is worked out anew during the flight. Fish starts out for place 2, but once the first
// Wood leaves, the other Wood snaps to place 0 and Fish must end at place 1.
TEST_F(StackFlightTest, FlyingItemHeadsForTheNewPlaceWhenAnItemBeforeItLeaves) {
    StackController& stack = MakeStack("Stack", 10, 0.5f);
    StackItem& a = MakeItem("Wood");
    StackItem& b = MakeItem("Wood");
    AddLanded(stack, {&a, &b});
    StackItem& c = MakeItem("Fish", {0, 0, 6});
    stack.AddItem(&c);
    RunFrames(5);
    ASSERT_EQ(stack.TakeFirstItem("Wood"), &a);
    // 30 frames are more than the 25 that remain of the flight.
    RunFor(0.5);
    ASSERT_EQ(stack.LandedCount(), 2);
    EXPECT_TRUE(Near(c.transform().Position(), stack.PlacePosition(1)));
    EXPECT_TRUE(Near(b.transform().Position(), stack.PlacePosition(0)));
}

TEST_F(StackFlightTest, LandingPulseGrowsAndReturnsOverTwoHalves) {
    StackController& stack = MakeStack("Stack", 10, 0.25f);
    stack.shouldScaleTheAddedItem = true;
    stack.itemScaleMultiply = 1.5f;
    stack.itemScaleDuration = 0.1f;
    StackItem& item = MakeItem("Gold");
    stack.AddItem(&item);
    // Stops on the landing frame itself, where the pulse has not yet changed the scale, so the
    // frames below are counted from there.
    RunUntil([&] { return stack.LandedCount() == 1; }, 1.0);
    EXPECT_NEAR(item.transform().LocalScale().x, 1.0f, 1e-5f);
    RunFrames(6);  // the first half: up to the peak
    EXPECT_NEAR(item.transform().LocalScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(item.transform().LocalScale().y, 1.5f, 1e-3f);
    // Each half lasts 0.1 s, or 6 frames, so 9 frames after the landing the scale is on its way
    // down from 1.5, and after 12 it is back at 1.
    RunFrames(3);
    const float falling = item.transform().LocalScale().x;
    EXPECT_GT(falling, 1.0f);
    EXPECT_LT(falling, 1.5f);
    RunFrames(3);
    EXPECT_NEAR(item.transform().LocalScale().x, 1.0f, 1e-3f);
    RunFrames(10);
    EXPECT_NEAR(item.transform().LocalScale().x, 1.0f, 1e-5f);
}

// A pulse interrupted by a second landing must still end at the item's normal scale. Taking the
// enlarged scale as the new base would make the item bigger with each move between stacks.
TEST_F(StackFlightTest, RelandingMidPulseDoesNotGrowTheItem) {
    StackController& a = MakeStack("A", 10, 0.0f);
    StackController& b = MakeStack("B", 10, 0.0f);
    a.shouldScaleTheAddedItem = b.shouldScaleTheAddedItem = true;
    StackItem& item = MakeItem("Wood");
    a.AddItem(&item);
    RunFrames(4);  // landed, pulse under way
    // Makes sure the item really is enlarged when it moves; otherwise the test would pass without
    // trying the interrupted case.
    ASSERT_GT(item.transform().LocalScale().x, 1.01f);
    ASSERT_EQ(a.TakeLastItem(), &item);
    b.AddItem(&item);
    RunFrames(30);
    EXPECT_NEAR(item.transform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(StackFlightTest, NoPulseWhenTheStackDoesNotScale) {
    StackController& stack = MakeStack("Stack", 10, 0.0f);
    StackItem& item = MakeItem("Gold");
    stack.AddItem(&item);
    // Checks each frame, since a pulse that had already returned to 1 would escape a single check
    // at the end.
    for (int i = 0; i < 12; ++i) {
        RunFrames(1);
        EXPECT_NEAR(item.transform().LocalScale().x, 1.0f, 1e-6f);
    }
}

TEST_F(StackFlightTest, LandingListenerMayTakeAndDestroyTheItem) {
    // How the player's gold stack turns coins into count as each one lands.
    StackController& stack = MakeStack("GoldStack", 10, 0.2f);
    int gold = 0;
    auto sub = stack.onAddItem.Connect([&](StackItem& coin) {
        ++gold;
        // The entry is removed before the object is destroyed, so no empty reference stays behind
        // in the stack. Both happen inside the landing event, so the stack cannot rely on the item
        // after raising it.
        stack.RemoveItem(coin);
        engine().Destroy(&coin.gameObject());
    });
    std::vector<platform::Ref<StackItem>> coins;
    for (int i = 0; i < 3; ++i) {
        StackItem& coin = MakeItem("Gold", {float(i), 0, 3});
        coins.emplace_back(&coin);
        stack.AddItem(&coin);
        // Coins start 2 frames apart on 12 frame flights, so three flights overlap and each
        // landing changes the stack while others are still under way.
        RunFrames(2);
    }
    EXPECT_LT(gold, 3);  // each counts only as it lands
    RunFor(0.3);
    EXPECT_EQ(gold, 3);
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(stack.LandedCount(), 0);
    for (auto& coin : coins) EXPECT_FALSE(coin);
}

// Both items are due on the same frame. The first landing clears the stack, so the update must
// cope with its remaining flights vanishing while it works through them.
TEST_F(StackFlightTest, LandingListenerMayClearTheStack) {
    StackController& stack = MakeStack("Stack", 10, 0.0f);
    auto sub = stack.onAddItem.Connect([&](StackItem&) { stack.Clear(); });
    stack.AddItem(&MakeItem("Wood"));
    stack.AddItem(&MakeItem("Wood"));
    RunFrames(2);
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(stack.UpdateItems().empty());
}

// A flying item that is destroyed gives its place back, whereas a landed one keeps its index as an
// empty entry.
TEST_F(StackFlightTest, ItemDestroyedInFlightFreesItsPlace) {
    StackController& stack = MakeStack("Stack", 2, 1.0f);
    StackItem& a = MakeItem("Fish");
    stack.AddItem(&a);
    stack.AddItem(&MakeItem("Fish"));
    ASSERT_TRUE(stack.IsFull());
    engine().Destroy(&a.gameObject());
    RunFrames(2);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_FALSE(stack.IsFull());
}

}  // namespace
}  // namespace driftwood::stacks
