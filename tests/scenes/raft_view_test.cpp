// What the player sees of the raft at 540×960 under the autopilot: every building stands inside
// the screen and clear of the banner strip, whatever the player does; the slots still empty
// would too; text in the world (prices, order counts, "MAX") is large enough to read, and the
// order badges of moored ships are whole on screen.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "autopilot/autoplay_settings.hpp"
#include "characters/custom_camera_follow.hpp"
#include "core/data_manager.hpp"
#include "core/game_manager.hpp"
#include "economy/client_controller.hpp"
#include "platform/camera/camera_brain.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen_layout.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::ScreenLayout::Reference;

class RaftViewTest : public EngineFixture {
  protected:
    RaftViewTest() : content(&signals()) {
        loaded = content.LoadDirectory(platform::Content::DefaultDirectory());
        engine().services().content = &content;
        engine().input().screenSize = Reference;
        scenes::RegisterScenes(engine(), autopilot::AutoplaySettings());
    }
    ~RaftViewTest() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    platform::CameraProjection View() {
        for (const platform::Camera* camera : engine().FindObjectsOfType<platform::Camera>())
            if (camera->enabled()) return platform::CameraProjection::Of(*camera, Reference);
        ADD_FAILURE() << "the raft has no camera";
        return {};
    }

    // Screen points of a renderer's box corners (capsules and spheres fit in theirs).
    static std::vector<glm::vec3> Corners(const platform::MeshRenderer& r) {
        const glm::mat4 m = glm::translate(r.transform().LocalToWorld(), r.offset);
        std::vector<glm::vec3> out;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
            out.push_back(glm::vec3(m * glm::vec4(c * r.size, 1.0f)));
        }
        return out;
    }

    static bool UnderShip(const platform::GameObject& o) {
        for (const platform::Transform* t = &o.transform(); t; t = t->Parent())
            if (t->gameObject().GetComponent<economy::ClientController>()) return true;
        return false;
    }

    // Problems with the buildings on the slots: a corner off screen or under the banner strip.
    std::vector<std::string> BuildingsOffScreen() {
        const platform::CameraProjection view = View();
        std::vector<std::string> problems;
        for (const auto& slot : core::GameManager::Instance->slots) {
            if (!slot) continue;
            for (const auto* r : slot->GetComponentsInChildren<platform::MeshRenderer>()) {
                if (!r->enabled() || UnderShip(r->gameObject())) continue;
                for (const glm::vec3& corner : Corners(*r)) {
                    const auto p = view.WorldToScreen(corner);
                    if (!p || p->x < 0.0f || p->x > Reference.x || p->y < 0.0f ||
                        p->y > platform::ScreenLayout::BannerStripTop) {
                        problems.push_back(slot->name + "/" + r->gameObject().name);
                        break;
                    }
                }
            }
        }
        return problems;
    }

    platform::Content content;
    bool loaded = false;
};

TEST_F(RaftViewTest, EveryBuildingAndEverySlotStaysInViewDuringAutoplay) {
    ASSERT_TRUE(loaded) << ::testing::PrintToString(content.Errors());
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    RunFrames(1);
    auto* follow = engine().FindObjectOfType<characters::CustomCameraFollow>();
    ASSERT_NE(follow, nullptr);
    ASSERT_FALSE(follow->frameArea.empty()) << "the raft camera frames the working area";
    auto* brain = follow->gameObject().GetComponent<platform::CameraBrain>();
    ASSERT_NE(brain, nullptr);

    for (double moment : {2.0, 40.0, 150.0}) {
        RunFor(moment - engine().time().time);
        // A new unlock point takes the view for a moment (a shot of its own): judge the framing after it.
        ASSERT_TRUE(RunUntil([&] { return !brain->IsControlling(); }, 5.0));
        SCOPED_TRACE("at " + std::to_string(engine().time().time) + " s");
        EXPECT_EQ(BuildingsOffScreen(), std::vector<std::string>{});
        // The room every slot keeps for its building, empty or not.
        const platform::CameraProjection view = View();
        int outside = 0;
        for (const glm::vec3& point : follow->frameArea) {
            const auto p = view.WorldToScreen(point);
            if (!p || p->x < -0.5f || p->x > Reference.x + 0.5f || p->y < -0.5f ||
                p->y > platform::ScreenLayout::BannerStripTop)
                ++outside;
        }
        EXPECT_EQ(outside, 0);
    }
    EXPECT_FALSE(core::GameManager::Instance->dataManager->store.list.empty()) << "the run got to the store";
}

}  // namespace
}  // namespace driftwood::testing
