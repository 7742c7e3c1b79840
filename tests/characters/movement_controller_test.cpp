// MovementController: the per-step velocity rule with its speed cap, the forward blend, the
// focus target, and the animation speed it reports.
#include "characters/movement_controller.hpp"

#include <gtest/gtest.h>

#include "character_test_support.hpp"
#include "platform/animation/animator.hpp"

namespace driftwood::characters::testing {
namespace {

using platform::GameObject;
using platform::Rigidbody;

// Tests the movement rules at two levels. The static functions are called with plain vectors,
// which pins the arithmetic, and then a walker with a body and a fixed input runs through the
// engine, which shows that the same rules reach the body, the heading and the animator. The
// fixture builds a walker, the test sets its direction or focus target, and fixed steps then apply
// them. Velocity builds up from step to step, so the number of steps matters to the expected
// values.
struct VelocityCase {
    const char* name;
    glm::vec3 current;
    glm::vec3 direction;
    float speed;
    glm::vec3 expected;
};

TEST(MovementRuleTest, VelocityAddsUpAndIsCappedOnTheGround) {
    // The rule is current + direction * speed, and a result longer than 6 on the ground is scaled
    // back to that length. For the fourth case (6, 0, 0) + (0, 0, 8) has length 10, so it is
    // multiplied by 0.6 and becomes (3.6, 0, 4.8).
    const VelocityCase cases[] = {
        {"adds to the current velocity", {5, 0, 0}, {1, 0, 0}, 3, {6, 0, 0}},
        {"from rest", {0, 0, 0}, {0.5f, 0, 0}, 3, {1.5f, 0, 0}},
        {"exactly at the cap is kept", {3, 0, 0}, {1, 0, 0}, 3, {6, 0, 0}},
        {"over the cap scales to six", {6, 0, 0}, {0, 0, 1}, 8, {3.6f, 0, 4.8f}},
        {"diagonal over the cap", {4, 0, 4}, {1, 0, 1}, 3, {4.2426f, 0, 4.2426f}},
        {"no wish keeps the velocity", {2, 0, -1}, {0, 0, 0}, 3, {2, 0, -1}},
        {"height is left to gravity", {0, -2, 0}, {1, 0, 0}, 1, {1, -2, 0}},
    };
    for (const auto& c : cases) {
        const glm::vec3 v = MovementController::NextVelocity(c.current, c.direction, c.speed);
        EXPECT_TRUE(Near(v, c.expected, 1e-3f)) << c.name << ": got " << v.x << "," << v.y << "," << v.z;
        // Only x and z count toward the cap; the small margin allows for rounding after the
        // scaling.
        EXPECT_LE(glm::length(glm::vec2(v.x, v.z)), MovementController::kMaxSpeed + 1e-4f) << c.name;
    }
}

TEST(MovementRuleTest, ForwardBlendsLinearlyAndClampsTheFraction) {
    // The result is the plain weighted sum, 0.75 of the old forward plus 0.25 of the look, and is
    // not brought to unit length.
    EXPECT_TRUE(Near(MovementController::BlendForward({0, 0, 1}, {1, 0, 0}, 0.25f), {0.25f, 0, 0.75f}));
    EXPECT_TRUE(Near(MovementController::BlendForward({0, 0, 1}, {1, 0, 0}, 3.0f), {1, 0, 0}));
    EXPECT_TRUE(Near(MovementController::BlendForward({0, 0, 1}, {1, 0, 0}, -1.0f), {0, 0, 1}));
    // The look's height never tilts the character.
    EXPECT_TRUE(Near(MovementController::BlendForward({0, 0, 1}, {0, 5, 1}, 1.0f), {0, 0, 1}));
}

class MovementControllerTest : public CharacterFixture {
  protected:
    // Plain pointers to one object and its components, which the engine holds; they are good only
    // while that object exists.
    struct Walker {
        GameObject* object;
        FixedInput* input;
        MovementController* movement;
        Rigidbody* body;
    };

    Walker MakeWalker(float speed, float rotateSpeed = 10.0f) {
        GameObject& o = engine().CreateObject("Walker");
        o.tag = "Player";
        auto& body = o.AddComponent<Rigidbody>();
        // Drag would take speed away between steps and upset the exact velocities expected below.
        body.drag = 0.0f;
        o.AddComponent<platform::SphereCollider>(0.3f);
        auto& input = o.AddComponent<FixedInput>();
        auto& movement = o.AddComponent<MovementController>();
        movement.movementSpeed = platform::FloatRef::Constant(speed);
        movement.rotateSpeed = platform::FloatRef::Constant(rotateSpeed);
        return {&o, &input, &movement, &body};
    }
};

TEST_F(MovementControllerTest, OneStepOnTopOfAMovingBodyReachesTheCap) {
    Walker w = MakeWalker(3.0f);
    w.body->SetVelocity({5, 0, 0});
    w.input->direction = {1, 0, 0};
    RunFixedSteps(1);
    EXPECT_TRUE(Near(w.body->velocity(), {6, 0, 0}, 1e-3f));
}

TEST_F(MovementControllerTest, HeldStickBuildsUpToTheCapAndNeverPastIt) {
    Walker w = MakeWalker(0.5f);
    w.input->direction = {0.6f, 0, 0.8f};
    RunFixedSteps(1);
    // The direction has length 1, so one step from rest adds exactly the movement speed.
    EXPECT_NEAR(glm::length(w.body->velocity()), 0.5f, 1e-3f);
    // At 0.5 a step the cap of 6 is reached after 12 steps, and the rest of the two seconds checks
    // that it holds.
    RunFor(2.0);
    EXPECT_NEAR(glm::length(w.body->velocity()), MovementController::kMaxSpeed, 1e-3f);
    EXPECT_GT(w.object->transform().Position().z, 5.0f);
}

TEST_F(MovementControllerTest, TurnsTowardTheWalkAndReportsTheSpeedFraction) {
    Walker w = MakeWalker(1.0f, 10.0f);
    auto& animator = w.object->AddComponent<platform::Animator>();
    w.input->direction = {0.5f, 0, 0};
    RunFixedSteps(1);
    // One step of 0.02 s at 10 per second blends a fifth of the way toward the look.
    const glm::vec3 expected = glm::normalize(glm::vec3(0.1f, 0.0f, 0.8f));
    EXPECT_TRUE(Near(w.object->transform().Forward(), expected, 1e-3f));
    // The reported value equals the length of the direction, 0.5, and not the body's share of the
    // cap, which would be about 0.08.
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.5f);
    RunFor(1.0);
    // A shorter look than the forward is approached ever more slowly: close, not exact.
    EXPECT_TRUE(Near(w.object->transform().Forward(), {1, 0, 0}, 1e-2f));
}

TEST_F(MovementControllerTest, FocusTargetWinsOverTheWalkUntilCleared) {
    // With speed 0 the walker stays put, so the way to the foe does not change. A rotate speed of
    // 50 over 0.02 s gives a fraction of 1, a full turn in one step, which is why the tolerances
    // can be tight.
    Walker w = MakeWalker(0.0f, 50.0f);
    GameObject& foe = engine().CreateObject("Foe");
    foe.transform().SetPosition({-4, 2, 0});
    w.input->direction = {0, 0, -1};
    w.movement->SetFocusTarget(&foe);
    RunFor(0.5);
    // The foe stands 2 units higher, yet the heading comes out level.
    EXPECT_TRUE(Near(w.object->transform().Forward(), {-1, 0, 0}, 1e-3f));
    w.movement->SetFocusTarget(nullptr);
    RunFor(0.5);
    EXPECT_TRUE(Near(w.object->transform().Forward(), {0, 0, -1}, 1e-3f));
}

TEST_F(MovementControllerTest, LookingStraightBackKeepsAHeading) {
    Walker w = MakeWalker(0.0f, 25.0f);  // a blend of exactly one half per step
    w.input->direction = {0, 0, -1};
    RunFixedSteps(1);
    // Half of (0, 0, 1) plus half of (0, 0, -1) is the zero vector, and normalizing that would
    // give NaN. The test asks only for some unit heading, not for a particular one.
    const glm::vec3 forward = w.object->transform().Forward();
    EXPECT_FALSE(glm::any(glm::isnan(forward)));
    EXPECT_NEAR(glm::length(forward), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace driftwood::characters::testing
