// The sandbox on the headless loop: steering walks the character onto the pad (the trigger
// lights it and counts one visit), the walls keep it aboard, and the beat routine keeps time.
#include "scenes/sandbox/sandbox_scene.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/ui/screen_layout.hpp"
#include "scenes/sandbox/sandbox_pad.hpp"
#include "scenes/sandbox/sandbox_status.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

class SandboxSceneTest : public EngineFixture {
  protected:
    SandboxSceneTest() {
        engine().input().screenSize = platform::ScreenLayout::Reference;
        scenes::RegisterScenes(engine(), {});
        EXPECT_TRUE(engine().scenes().LoadScene("sandbox"));
        pad = engine().FindObjectOfType<scenes::SandboxPad>();
        character = engine().Find("Character");
    }
    void TearDown() override { engine().DestroyAllObjects(); }

    // Deck, rails, pad and beacon parts with a corner outside the screen the HUD leaves free.
    std::vector<std::string> PartsOutOfFrame() {
        const glm::vec2 screen = platform::ScreenLayout::Reference;
        const platform::ScreenInsets clear = scenes::SandboxSafeInsets();
        const auto* camera = engine().FindObjectOfType<platform::Camera>();
        const auto view = platform::CameraProjection::Of(*camera, screen);
        std::vector<std::string> out;
        for (const char* name : {"Deck", "Rail", "Pad", "Mast", "Beacon"}) {
            for (const auto* r : engine().FindObjectsOfType<platform::MeshRenderer>()) {
                if (r->gameObject().name != name) continue;
                const glm::mat4 m = glm::translate(r->transform().LocalToWorld(), r->offset);
                for (int i = 0; i < 8; ++i) {
                    const glm::vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
                    const auto p = view.WorldToScreen(glm::vec3(m * glm::vec4(c * r->size, 1.0f)));
                    if (!p || p->x < clear.left * screen.x || p->x > (1.0f - clear.right) * screen.x ||
                        p->y < clear.top * screen.y || p->y > (1.0f - clear.bottom) * screen.y) {
                        out.push_back(name);
                        break;
                    }
                }
            }
        }
        return out;
    }

    scenes::SandboxPad* pad = nullptr;
    platform::GameObject* character = nullptr;
};

TEST_F(SandboxSceneTest, SteeringOntoThePadLightsItOnce) {
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(character, nullptr);
    // The pad is up and to the right of the start: steer diagonally until it lights.
    engine().input().steer = glm::normalize(glm::vec2(1.0f, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return pad->lit(); }, 5.0));
    engine().input().steer = {};
    RunFor(0.5);
    EXPECT_EQ(pad->visits(), 1);
    EXPECT_TRUE(pad->lit());
}

TEST_F(SandboxSceneTest, RailsKeepTheCharacterAboardAndTheBeatKeepsTime) {
    engine().input().steer = {0.0f, 1.0f};
    RunFor(10.0);
    // The deck is 10 m long: the far rail stops the walk.
    EXPECT_LT(character->transform().Position().z, 5.0f);
    EXPECT_GT(character->transform().Position().z, 3.5f);
    auto* status = engine().FindObjectOfType<scenes::SandboxStatus>();
    ASSERT_NE(status, nullptr);
    // A beat when it starts on the first frame, then one every half second up to 10 s.
    EXPECT_EQ(status->beats(), 20);
}

TEST_F(SandboxSceneTest, WholeDeckAndPadStayInFrameWhereverTheCharacterWalks) {
    // The HUD leaves room: the Hop button stands above the banner strip, below the framed deck.
    EXPECT_LT(scenes::SandboxSafeInsets().top + scenes::SandboxSafeInsets().bottom, 0.5f);
    RunFor(0.1);
    EXPECT_EQ(PartsOutOfFrame(), std::vector<std::string>{}) << "at the start";
    // Into each corner of the deck, the camera easing after the character.
    for (glm::vec2 steer : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        engine().input().steer = glm::normalize(steer);
        RunFor(4.0);
        EXPECT_EQ(PartsOutOfFrame(), std::vector<std::string>{})
            << "walking " << steer.x << "," << steer.y << " to " << character->transform().Position().x << ","
            << character->transform().Position().z;
    }
}

}  // namespace
}  // namespace driftwood::testing
