// The sandbox on the headless loop: steering walks the character onto the pad (the trigger
// lights it and counts one visit), the walls keep it aboard, and the beat routine keeps time.
#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "scenes/sandbox/sandbox_pad.hpp"
#include "scenes/sandbox/sandbox_status.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

class SandboxSceneTest : public EngineFixture {
  protected:
    SandboxSceneTest() {
        scenes::RegisterScenes(engine(), {});
        EXPECT_TRUE(engine().scenes().LoadScene("sandbox"));
        pad = engine().FindObjectOfType<scenes::SandboxPad>();
        character = engine().Find("Character");
    }
    void TearDown() override { engine().DestroyAllObjects(); }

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

}  // namespace
}  // namespace driftwood::testing
