// The raft's goal arrow: it picks the unlock point the gold can pay, shows on the screen's edge
// while that point is out of view, and over it once the player has stood still for a while.
#include <gtest/gtest.h>

#include "autopilot/auto_pilot.hpp"
#include "autopilot/autoplay_settings.hpp"
#include "characters/custom_camera_follow.hpp"
#include "economy/unlock_point.hpp"
#include "onboarding/goal_pointer_view.hpp"
#include "platform/camera/camera_brain.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/screen_layout.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

class GoalPointerTest : public EngineFixture {
  protected:
    GoalPointerTest() : content(&signals()) {
        content.LoadDirectory(platform::Content::DefaultDirectory());
        engine().services().content = &content;
        engine().input().screenSize = platform::ScreenLayout::Reference;
        scenes::RegisterScenes(engine(), autopilot::AutoplaySettings());
        EXPECT_TRUE(engine().scenes().LoadScene("raft"));
        // The autopilot picks up the deck coins until the first unlock point shows, then lets go.
        EXPECT_TRUE(
            RunUntil([&] { return engine().FindObjectOfType<economy::UnlockPoint>() != nullptr; }, 30.0));
        autopilot::AutoPilot::Ensure(engine()).SetEnabled(false);
        engine().input().steer = {};
        RunFor(1.5);  // past the new point's camera shot
        view = engine().FindObjectOfType<onboarding::GoalPointerView>();
        point = engine().FindObjectOfType<economy::UnlockPoint>();
    }
    ~GoalPointerTest() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    platform::Content content;
    onboarding::GoalPointerView* view = nullptr;
    economy::UnlockPoint* point = nullptr;
};

TEST_F(GoalPointerTest, PointsAtAPointTheGoldCanPayOnceThePlayerIdles) {
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(point && point->data);
    auto& gold = signals().GetSharedInt("playerGoldAmount");
    gold.Set(point->data->unlockGoldAmount - point->data->paidAmount - 1);
    RunFor(view->idleSeconds + 0.5);
    EXPECT_EQ(view->Goal(), nullptr) << "a point the gold cannot pay is no goal";
    EXPECT_FALSE(view->Showing());

    gold.Set(point->data->unlockGoldAmount);
    RunFor(0.2);
    EXPECT_EQ(view->Goal(), &point->gameObject());
    EXPECT_TRUE(view->Showing()) << "the player has stood still for longer than the idle time";
}

TEST_F(GoalPointerTest, AGoalOutOfViewGetsTheArrowOnTheScreenEdge) {
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(point && point->data);
    signals().GetSharedInt("playerGoldAmount").Set(point->data->unlockGoldAmount);
    // Look far away across the sea: the point is off screen.
    auto* follow = engine().FindObjectOfType<characters::CustomCameraFollow>();
    ASSERT_NE(follow, nullptr);
    follow->SetEnabled(false);
    if (auto* brain = follow->gameObject().GetComponent<platform::CameraBrain>()) brain->SetEnabled(false);
    follow->transform().SetPosition(follow->transform().Position() + glm::vec3(60, 0, 0));
    RunFrames(2);
    ASSERT_TRUE(view->Showing());
    const glm::vec2 at = view->ScreenPosition();
    EXPECT_LT(at.x, 540.0f * 0.5f) << "the point lies to the left of the view";
    EXPECT_GE(at.x, 0.0f);
    EXPECT_GE(at.y, 0.0f);
    EXPECT_LE(at.y, platform::ScreenLayout::BannerStripTop);
}

}  // namespace
}  // namespace driftwood::testing
