// The raft's goal arrow: it picks the unlock point the gold can pay, shows on the screen's edge
// while that point is out of view, and beside it once the player has stood still for a while,
// covering no building, character or world badge.
#include <gtest/gtest.h>

#include "autopilot/auto_pilot.hpp"
#include "autopilot/autoplay_settings.hpp"
#include "characters/crew_controller.hpp"
#include "characters/custom_camera_follow.hpp"
#include "economy/unlock_point.hpp"
#include "game/game_manager.hpp"
#include "onboarding/goal_pointer_view.hpp"
#include "platform/camera/camera_brain.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen_layout.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

// Each test starts with the raft loaded, the first unlock point open and the player left standing.
// Fatal ASSERT macros cannot be used in a constructor, so setup only records failures and may
// leave view or point null; that is why the tests assert both before using them.
class GoalPointerTest : public EngineFixture {
  protected:
    GoalPointerTest() : content(&signals()) {
        content.LoadDirectory(platform::Content::DefaultDirectory());
        engine().services().content = &content;
        // The tests project world points with this same size, so the view has to lay the arrow out
        // for it too, or their pixels would not compare.
        engine().input().screenSize = platform::ScreenLayout::Reference;
        scenes::RegisterScenes(engine(), autopilot::AutoplaySettings());
        EXPECT_TRUE(engine().scenes().LoadScene("raft"));
        // The autopilot picks up the deck coins until the first unlock point shows, then lets go.
        EXPECT_TRUE(
            RunUntil([&] { return engine().FindObjectOfType<economy::UnlockPoint>() != nullptr; }, 30.0));
        // The idle arrow needs a player who stands still, so the autopilot is switched off and any
        // steering left in the input is cleared as well.
        autopilot::AutoPilot::Ensure(engine()).SetEnabled(false);
        engine().input().steer = {};
        RunFor(1.5);  // past the new point's camera shot
        view = engine().FindObjectOfType<onboarding::GoalPointerView>();
        point = engine().FindObjectOfType<economy::UnlockPoint>();
    }
    // Objects go first, while the content they may use still exists. The engine belongs to the
    // base class and outlives the content member, so its pointer is cleared before that member is
    // destroyed.
    ~GoalPointerTest() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    // What the idle arrow's disc overlaps: the names of buildings on slots, the player and world
    // canvases whose screen bounds it meets.
    std::vector<std::string> CoveredByArrow() {
        const glm::vec2 screen = platform::ScreenLayout::Reference;
        const platform::Camera* camera = nullptr;
        for (const auto* c : engine().FindObjectsOfType<platform::Camera>())
            if (c->enabled()) camera = camera ? camera : c;
        const auto projection = platform::CameraProjection::Of(*camera, screen);
        const platform::UiRect arrow = view->ScreenRect(screen.y);
        std::vector<std::string> out;
        auto check = [&](const std::string& name, const std::vector<glm::vec3>& corners) {
            // The box starts inside out, so the first corner that projects sets both ends. If none
            // does, lo.x stays above hi.x and the thing counts as not covered.
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (const glm::vec3& c : corners)
                if (const auto p = projection.WorldToScreen(c)) lo = glm::min(lo, *p), hi = glm::max(hi, *p);
            // Only an overlap with a real area counts; a box that merely touches the arrow's edge
            // gives zero. The box surrounds the projected corners, so it can be larger than the
            // visible shape, which makes the check stricter.
            if (lo.x < hi.x &&
                arrow.Intersect({lo, hi - lo}).size.x * arrow.Intersect({lo, hi - lo}).size.y > 0.0f)
                out.push_back(name);
        };
        // All meshes under the root share one corner list, so a building is tested as a single
        // box, gaps between its parts included.
        auto checkRenderers = [&](const platform::GameObject& root) {
            std::vector<glm::vec3> corners;
            for (const auto* r : root.GetComponentsInChildren<platform::MeshRenderer>()) {
                const glm::mat4 m = r->transform().LocalToWorld();
                for (int i = 0; i < 8; ++i) {
                    // The three low bits of i choose the sides: i = 5 (binary 101) gives (0.5,
                    // -0.5, 0.5).
                    const glm::vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
                    // Offset and size apply in the renderer's own space, before its transform: an
                    // offset of 1 and a size of 2 on y span 0 to 2 there.
                    corners.push_back(glm::vec3(m * glm::vec4(r->offset + c * r->size, 1.0f)));
                }
            }
            check(root.name, corners);
        };
        for (const auto& slot : game::GameManager::Instance->slots)
            if (slot && slot->activeInHierarchy()) checkRenderers(*slot);
        checkRenderers(view->player->gameObject());
        for (const platform::Canvas* canvas : platform::Canvas::WorldCanvases(engine())) {
            const platform::UiRect a = canvas->CanvasArea();
            std::vector<glm::vec3> corners;
            for (glm::vec2 c :
                 {a.min, a.max(), a.min + glm::vec2(a.size.x, 0.0f), a.min + glm::vec2(0.0f, a.size.y)})
                corners.push_back(canvas->CanvasToWorld(c, camera->transform().Rotation()));
            check(canvas->gameObject().name, corners);
        }
        return out;
    }

    platform::Content content;
    // Both point at objects the engine owns and are valid only until DestroyAllObjects.
    onboarding::GoalPointerView* view = nullptr;
    economy::UnlockPoint* point = nullptr;
};

TEST_F(GoalPointerTest, PointsAtAPointTheGoldCanPayOnceThePlayerIdles) {
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(point && point->data);
    auto& gold = signals().GetSharedInt("playerGoldAmount");
    // One coin short of what is left to pay: with a price of 50 and 20 paid, the purse holds 29
    // where 30 are needed.
    gold.Set(point->data->unlockGoldAmount - point->data->paidAmount - 1);
    // Waiting past the idle time first means that only the missing coin can keep the arrow away.
    RunFor(view->idleSeconds + 0.5);
    EXPECT_EQ(view->Goal(), nullptr) << "a point the gold cannot pay is no goal";
    EXPECT_FALSE(view->Showing());

    gold.Set(point->data->unlockGoldAmount);
    // The short wait is enough because the player has not moved: a change of gold must not start
    // the idle time again.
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
    // The follow and the brain are both stopped before the move, so that neither puts the camera
    // back.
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

// The idle arrow beside a point points at the marker on the deck, not at the air over it; and in
// a battle, which hides the points' prices and holds the queues, it names nothing.
TEST_F(GoalPointerTest, TheArrowPointsAtTheMarkerItselfAndNotDuringABattle) {
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(point && point->data && view->player);
    signals().GetSharedInt("playerGoldAmount").Set(point->data->unlockGoldAmount);
    const platform::Camera* camera = nullptr;
    for (const auto* c : engine().FindObjectsOfType<platform::Camera>())
        if (c->enabled()) camera = camera ? camera : c;
    ASSERT_NE(camera, nullptr);
    for (glm::vec3 from :
         {glm::vec3(0.0f, 0.0f, -3.0f), glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(-3.0f, 0.0f, 1.0f)}) {
        // Standing the player on different sides of the point makes the arrow prove its angle from
        // more than one place.
        view->player->transform().SetPosition(point->transform().Position() + from);
        RunFor(view->idleSeconds + 0.5);
        ASSERT_TRUE(view->Showing());
        // Made anew on each pass, since the camera may have moved after the player.
        const auto projection = platform::CameraProjection::Of(*camera, platform::ScreenLayout::Reference);
        const auto marker = projection.WorldToScreen(point->transform().Position());
        ASSERT_TRUE(marker);
        const float angle = view->pointer->RotationRadians();
        // Along is a unit vector, so the dot product tells whether the arrow faces the marker, and
        // the cross product is the marker's distance in pixels from the arrow's line. At angle 0
        // with the marker at (80, 10) from the arrow, they are 80 and 10, which passes; at (-80,
        // 10) the distance is still 10, but the dot product of -80 fails.
        const glm::vec2 along{std::cos(angle), std::sin(angle)}, to = *marker - view->ScreenPosition();
        EXPECT_GT(glm::dot(to, along), 0.0f) << "player at " << from.x << "," << from.z;
        EXPECT_LT(std::abs(to.x * along.y - to.y * along.x), 24.0f)
            << "the arrow's line passes the marker; player at " << from.x << "," << from.z;
    }

    auto& battle = signals().GetSharedBool("isBattleMode");
    battle.Set(true);
    RunFrames(2);
    EXPECT_EQ(view->Goal(), nullptr);
    EXPECT_FALSE(view->Showing());
    EXPECT_FALSE(view->pointer->gameObject().activeSelf());
    battle.Set(false);
    // Two frames are far less than a fresh idle wait, so the battle must not cost the player the
    // time already stood still.
    RunFrames(2);
    EXPECT_TRUE(view->Showing()) << "back after the battle";
}

TEST_F(GoalPointerTest, TheIdleArrowStaysOffTheBuildingsThePlayerAndTheBadges) {
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(point && point->data && view->player);
    signals().GetSharedInt("playerGoldAmount").Set(point->data->unlockGoldAmount);
    // Where the point stands, and with the player just behind it, right where an arrow over the
    // point would be.
    for (float behind : {-3.0f, 1.6f}) {
        view->player->transform().SetPosition(point->transform().Position() + glm::vec3(0.0f, 0.0f, behind));
        RunFor(view->idleSeconds + 0.5);
        ASSERT_TRUE(view->Showing()) << behind;
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the names of what is covered.
        EXPECT_EQ(CoveredByArrow(), std::vector<std::string>{})
            << "player " << behind << " m behind the point";
    }
}

}  // namespace
}  // namespace driftwood::testing
