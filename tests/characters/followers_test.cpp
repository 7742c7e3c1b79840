// CustomCameraFollow and PositionConstraintWithLerp: the wanted point, the per-frame fraction,
// the ground-plane rig, the first-frame jump and a target that goes away.
#include <gtest/gtest.h>

#include "character_test_support.hpp"
#include "characters/custom_camera_follow.hpp"
#include "characters/position_constraint_with_lerp.hpp"
#include "platform/rendering/camera.hpp"

namespace driftwood::characters::testing {
namespace {

using platform::GameObject;

// Checks the two followers by running engine frames and comparing where they end up with positions
// worked out by hand. Each test places a target, sets the follower's fields and only then advances
// time, so the first frame already sees the full setup. Both followers close a share of the
// remaining gap equal to their rate times the frame time.
class FollowersTest : public CharacterFixture {
  protected:
    CrewController& MakeTarget(glm::vec3 at) {
        GameObject& o = engine().CreateObject("Target");
        o.transform().SetPosition(at);
        return o.AddComponent<CrewController>();
    }
};

TEST_F(FollowersTest, CameraMovesAFractionOfTheWayEachFrame) {
    struct Case {
        bool isSetYReset;
        glm::vec3 wanted;
    };
    const glm::vec3 target{4.0f, 3.0f, -2.0f};
    const glm::vec3 offset{0.0f, 10.0f, -8.0f};
    // The wanted point is target plus offset, (4, 13, -10); with isSetYReset its height becomes 0
    // while x and z stay.
    for (Case c : {Case{false, {4.0f, 13.0f, -10.0f}}, Case{true, {4.0f, 0.0f, -10.0f}}}) {
        CrewController& player = MakeTarget(target);
        GameObject& cameraObject = engine().CreateObject("Camera");
        cameraObject.transform().SetPosition({0, 20, 0});
        auto& follow = cameraObject.AddComponent<CustomCameraFollow>();
        follow.offset = offset;
        follow.Speed = 6.0f;
        follow.isSetYReset = c.isSetYReset;
        follow.SetTarget(&player);
        EXPECT_TRUE(Near(follow.WantedPosition(), c.wanted));

        RunFrames(1);  // 1/60 s at 6 per second: a tenth of the way
        const glm::vec3 start{0, 20, 0};
        // The first case goes from (0, 20, 0) to (0.4, 19.3, -1), the second to (0.4, 18, -1).
        EXPECT_TRUE(Near(cameraObject.transform().Position(), start + (c.wanted - start) * 0.1f, 1e-3f))
            << "reset " << c.isSetYReset;
        // After 180 frames the gap has shrunk by 0.9 each time, so practically nothing of it is
        // left.
        RunFor(3.0);
        EXPECT_TRUE(Near(cameraObject.transform().Position(), c.wanted, 1e-2f)) << "reset " << c.isSetYReset;
        // Clears this round's target and camera before the next case builds its own.
        engine().DestroyAllObjects();
    }
}

TEST_F(FollowersTest, CameraTemplateLooksDownAtThePlayerFromBehind) {
    OwnerController& player = SpawnPlayer({2, 0, 3});
    auto* follow = engine().FindObjectOfType<CustomCameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->Target(), player.GetComponent<CrewController>());
    EXPECT_TRUE(Near(follow->transform().Position(), follow->WantedPosition(), 1e-3f));
    const glm::vec3 forward = follow->transform().Forward();
    // Looking down makes forward.y negative, so the sign is turned to get a positive pitch.
    const float pitch = glm::degrees(std::asin(-forward.y));
    EXPECT_NEAR(pitch, 50.0f, 3.0f);
    EXPECT_GT(forward.z, 0.0f);  // behind the player, looking the way the stick's "up" walks
    EXPECT_NE(follow->GetComponent<platform::Camera>(), nullptr);
}

TEST_F(FollowersTest, PositionConstraintJumpsThenLagsAndStopsWhenTheTargetGoes) {
    GameObject& fighter = engine().CreateObject("Fighter");
    fighter.transform().SetPosition({1, 0, 1});
    GameObject& bar = engine().CreateObject("HealthBar");
    auto& follow = bar.AddComponent<PositionConstraintWithLerp>();
    follow.target = &fighter;
    follow.offset = {0, 2, 0};
    follow.smoothFactor = 12.0f;

    RunFrames(1);
    EXPECT_TRUE(Near(bar.transform().Position(), {1, 2, 1}, 1e-3f));

    fighter.transform().SetPosition({3, 0, 1});
    // The step is 12 / 60 = 0.2 of the two units along x, which gives 1 + 0.4 = 1.4.
    RunFrames(1);  // a fifth of the way
    EXPECT_TRUE(Near(bar.transform().Position(), {1.4f, 2, 1}, 1e-3f));

    engine().Destroy(&fighter);
    // One frame passes before the position is read, so the destroy has taken effect and the
    // comparison covers only later frames.
    RunFrames(1);
    const glm::vec3 left = bar.transform().Position();
    RunFrames(10);
    EXPECT_TRUE(Near(bar.transform().Position(), left));
}

}  // namespace
}  // namespace driftwood::characters::testing
