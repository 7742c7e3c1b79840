// ProceduralPose: each state shows as a motion of the "model" child, blended on changes,
// frozen with game time.
#include "platform/animation/procedural_pose.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/animation/animator.hpp"
#include "platform/animation/poses.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::platform {
namespace {

using testing::EngineFixture;

// An Animator picks the state, a ProceduralPose turns that state into a motion, and the tests read
// the result from the local transform of the child named "model". Position and scale are compared
// with the rest values set in the constructor, since poses work on top of them. A frame has to run
// between changing a parameter and reading the transform.
class ProceduralPoseTest : public EngineFixture {
  protected:
    ProceduralPoseTest() {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", {"idle", 1.0f, true, {}});
        c->AddState("Walk", {"walk", 1.0f, true, {}});
        c->AddState("Hit", {"hit", 0.3f, false, {}});
        c->AddState("Dead", {"dead", 1.0f, false, {}});
        c->AddAnyStateTransition("Dead").WhenBool("dead", true);
        c->AddTransition("Idle", "Walk").WhenFloatAbove("speed", 0.05f);
        c->AddTransition("Idle", "Hit").OnTrigger("hit");
        c->AddTransition("Hit", "Idle");

        GameObject& root = engine().CreateObject("Crew");
        model = &engine().CreateObject("model", &root.transform());
        // The rest position and scale differ from the defaults, so a pose that overwrote them
        // instead of building on them would show up in the tests.
        model->transform().SetLocalPosition({0, 0.5f, 0});
        model->transform().SetLocalScale(glm::vec3(2.0f));
        animator = &root.AddComponent<Animator>(c);
        pose = &root.AddComponent<ProceduralPose>();
        // Idle is left without a pose here. The name "speed" is the same parameter that moves Idle
        // to Walk, so one float both starts the walk and sizes its bounce.
        pose->Set("Walk", Poses::Bounce("speed"))
            .Set("Hit", Poses::Squash(0.3f))
            .Set("Dead", Poses::TipOver(90.0f, 0.4f));
        RunFrames(1);
    }

    glm::vec3 Position() const { return model->transform().LocalPosition(); }
    glm::vec3 Scale() const { return model->transform().LocalScale(); }
    float TipDegrees() const {
        // Measures how far the model's up axis leans from vertical: at 90 degrees up.y is 0, and
        // acos(0) gives 90. The direction of the lean is lost. The clamp matters because rounding
        // can push up.y slightly past 1, where acos yields NaN.
        const glm::vec3 up = model->transform().LocalRotation() * glm::vec3(0, 1, 0);
        return glm::degrees(std::acos(glm::clamp(up.y, -1.0f, 1.0f)));
    }

    GameObject* model = nullptr;
    Animator* animator = nullptr;
    ProceduralPose* pose = nullptr;
};

TEST_F(ProceduralPoseTest, StateWithoutAPoseLeavesTheModelAtRest) {
    RunFor(1.0);
    EXPECT_EQ(Position(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(Scale(), glm::vec3(2.0f));
}

TEST_F(ProceduralPoseTest, APoseSetLaterOrAControllerSwappedInShowsAtOnce) {
    // The pose shows the clip length it is handed, so a stale clip shows too.
    auto clipLength = [](const PoseInput& in) {
        Pose p;
        p.position.x = in.clipDuration;
        return p;
    };
    RunFrames(2);
    pose->Set("Idle", clipLength);
    RunFrames(1);
    // The 1 s clip length appears as x = 1 on top of the rest position. It shows in full after one
    // frame, as no state change starts a blend.
    EXPECT_EQ(Position(), glm::vec3(1.0f, 0.5f, 0));

    // The new controller reuses the state name "Idle" with a 2.5 s clip, so noticing the swap by
    // state name alone would leave x at 1.
    auto other = std::make_shared<AnimatorController>();
    other->AddState("Idle", {"idle", 2.5f, true, {}});
    animator->SetController(other);
    RunFor(1.0);  // past the blend from the old state's pose
    EXPECT_EQ(Position(), glm::vec3(2.5f, 0.5f, 0));
}

TEST_F(ProceduralPoseTest, HitSquashesThenBlendsBackToRest) {
    animator->SetTrigger("hit");
    RunFor(0.15);  // the middle of the clip, past the blend in
    EXPECT_GT(Scale().x, 2.3f);
    EXPECT_LT(Scale().y, 1.7f);
    // By now 0.65 s have passed. The clip ended at 0.3 s, which leaves about 0.35 s for the blend
    // back to rest.
    RunFor(0.5);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(Scale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Scale().y, 2.0f, 1e-4f);
}

TEST_F(ProceduralPoseTest, DeadTipsOverAndStaysDown) {
    animator->SetBool("dead", true);
    RunFrames(1);
    EXPECT_LT(TipDegrees(), 5.0f) << "blends in, no pop";
    RunFor(0.6);
    EXPECT_NEAR(TipDegrees(), 90.0f, 0.5f);
    // This runs well past the end of the 1 s Dead clip, so the model must hold its final pose
    // rather than return to rest.
    RunFor(2.0);
    EXPECT_NEAR(TipDegrees(), 90.0f, 0.5f);
}

TEST_F(ProceduralPoseTest, WalkBounceGrowsWithTheSpeedParameterAndFreezesWithTime) {
    // Runs 60 frames at the given speed and returns the greatest height above the rest height of
    // 0.5. Sampling every frame catches the top of the bounce wherever it falls.
    auto peak = [&](float speed) {
        animator->SetFloat("speed", speed);
        float highest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            RunFrames(1);
            highest = std::max(highest, Position().y - 0.5f);
        }
        return highest;
    };
    const float slow = peak(0.3f);
    const float fast = peak(1.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    EXPECT_GT(slow, 0.01f);
    // The speeds differ by a factor of about 3.3 (1.0 against 0.3), so asking for 2.5 tests growth
    // with speed while leaving some slack.
    EXPECT_GT(fast, slow * 2.5f);

    engine().SetTimeScale(0.0);
    // Taken in the middle of the walk with time already stopped, so exact equality can be asked
    // for.
    const glm::vec3 held = Position();
    RunFrames(30);
    EXPECT_EQ(Position(), held);
}

}  // namespace
}  // namespace driftwood::platform
