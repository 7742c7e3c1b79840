// Rigid bodies: velocity and damping, forces by mode, walls and switched-off barriers,
// kinematic pushing, frozen axes and transforms moved by the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "physics_helpers.hpp"

namespace driftwood::testing {
namespace {

using platform::BoxCollider;
using platform::Component;
using platform::ForceMode;
using platform::GameObject;
using platform::Rigidbody;
using platform::RigidbodyConstraints;

// Drives its body the way characters do: a velocity every fixed step.
struct Walker : Component {
    explicit Walker(glm::vec3 velocity) : v(velocity) {}
    glm::vec3 v;
    // Needs a Rigidbody on the same object. Setting the velocity anew each step means a wall
    // cannot stop the walker for good by taking its speed away; it has to hold it back step after
    // step.
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(v); }
};

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, VelocityMovesInThePlaneAndDragSlowsIt) {
    GameObject& free = Mover("free", {0, 0.5f, 0});
    // Five units apart in z, so the two spheres of radius 0.5 do not disturb each other.
    GameObject& damped = Mover("damped", {0, 0.5f, 5});
    Rigidbody& f = *free.GetComponent<Rigidbody>();
    Rigidbody& d = *damped.GetComponent<Rigidbody>();
    d.drag = 2.0f;
    f.SetVelocity({3, 9, 0});  // height is not simulated
    d.SetVelocity({3, 0, 0});
    // Read back before any step: the upward 9 is already dropped when the velocity is set.
    EXPECT_EQ(f.velocity(), glm::vec3(3, 0, 0));

    RunSteps(50);
    // 50 steps of 0.02 s at speed 3 make 3.0.
    EXPECT_NEAR(free.transform().Position().x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(free.transform().Position().y, 0.5f);
    EXPECT_NEAR(free.transform().Position().z, 0.0f, 1e-6f);
    EXPECT_NEAR(f.velocity().x, 3.0f, 1e-5f);
    // Each step keeps 1 / (1 + 0.02 * 2) of the velocity.
    EXPECT_NEAR(d.velocity().x, 3.0f * std::pow(1.0f / 1.04f, 50.0f), 1e-4f);
    // The slowed steps add up to 0.06 * 21.48, about 1.29, if damping comes before the move and
    // about 1.34 if it comes after. The bounds admit either, but not an undamped 3.0.
    EXPECT_LT(damped.transform().Position().x, 1.5f);
    EXPECT_GT(damped.transform().Position().x, 1.0f);
}

TEST_F(RigidbodyTest, ForcesAndImpulsesByMode) {
    struct Case {
        const char* name;
        ForceMode mode;
        glm::vec3 push;
        bool kinematic;
        float atOnce;        // velocity x right after AddForce
        float afterOneStep;  // and after one step
    };
    // With mass 2 an impulse of 10 gives 10 / 2 = 5 at once, while a velocity change ignores the
    // mass. Force and acceleration wait for the step: 100 / 2 * 0.02 = 1 and 50 * 0.02 = 1.
    const Case cases[] = {
        {"impulse", ForceMode::Impulse, {10, 0, 0}, false, 5.0f, 5.0f},
        {"velocity change", ForceMode::VelocityChange, {1, 0, 0}, false, 1.0f, 1.0f},
        {"force over a step", ForceMode::Force, {100, 0, 0}, false, 0.0f, 1.0f},
        {"acceleration over a step", ForceMode::Acceleration, {50, 0, 0}, false, 0.0f, 1.0f},
        {"kinematic ignores impulses", ForceMode::Impulse, {10, 0, 0}, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = Mover("body", {0, 0, 0}, c.kinematic);
        Rigidbody& rb = *o.GetComponent<Rigidbody>();
        rb.mass = 2.0f;
        RunSteps(1);
        rb.AddForce(c.push, c.mode);
        EXPECT_NEAR(rb.velocity().x, c.atOnce, 1e-5f);
        RunSteps(1);
        EXPECT_NEAR(rb.velocity().x, c.afterOneStep, 1e-5f);
        // Each case starts with the scene emptied; a body left at the origin would overlap the
        // next one and push it.
        engine().DestroySceneObjects();
    }
}

TEST_F(RigidbodyTest, AnImpulseOnAnInactiveBodyWaitsForIt) {
    GameObject& o = Mover("body", {0, 0, 0});
    o.SetActive(false);
    Rigidbody& rb = *o.GetComponent<Rigidbody>();
    // The body keeps the impulse while inactive but does not move. With the default mass the 4
    // becomes a speed of 4, which can be read as soon as the object is active again, before a step
    // has run.
    rb.AddForce({0, 0, 4}, ForceMode::Impulse);
    RunSteps(5);
    EXPECT_EQ(o.transform().Position(), glm::vec3(0));
    o.SetActive(true);
    EXPECT_NEAR(rb.velocity().z, 4.0f, 1e-6f);
    RunSteps(10);
    // Ten steps of 0.02 s at speed 4 make 0.8, counted from the activation; the five steps spent
    // inactive add nothing.
    EXPECT_NEAR(o.transform().Position().z, 0.8f, 1e-4f);
}

TEST_F(RigidbodyTest, WallsStopCharactersUnlessSwitchedOff) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> change;
        bool blocks;
    };
    const Case cases[] = {
        {"standing wall", [](GameObject&) {}, true},
        {"collider disabled", [](GameObject& w) { w.GetComponent<BoxCollider>()->SetEnabled(false); }, false},
        {"wall deactivated", [](GameObject& w) { w.SetActive(false); }, false},
        {"switched off and back on", [](GameObject& w) { w.SetActive(false), w.SetActive(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& wall = Wall("wall", {3, 0, 0}, {0.5f, 2, 10});  // near face at x 2.75
        GameObject& hero = Mover("hero", {0, 0, 0});
        hero.AddComponent<Walker>(glm::vec3(6, 0, 0));
        // Applied once both objects exist but before the first step, so the last case switches the
        // wall off and on with no step in between and must still leave it blocking.
        c.change(wall);
        // Long enough to tell the outcomes apart: an unhindered hero covers about 6 * 2 = 12
        // units, well past the wall.
        RunFor(2.0);
        const float x = hero.transform().Position().x;
        if (c.blocks) {
            // The centre stops one radius short of the near face, 2.75 - 0.5 = 2.25, with 0.02
            // allowed for sinking in. The lower bound shows that the hero did reach the wall.
            EXPECT_LE(x, 2.25f + 0.02f);
            EXPECT_GT(x, 2.0f);
        } else {
            EXPECT_GT(x, 10.0f);
        }
        engine().DestroySceneObjects();
    }
}

TEST_F(RigidbodyTest, KinematicMovePositionArrivesExactlyAndPushesDynamicBodies) {
    GameObject& pusher = Mover("pusher", {0, 0, 0}, true);
    GameObject& ball = Mover("ball", {1.5f, 0, 0});
    Rigidbody& rb = *pusher.GetComponent<Rigidbody>();
    RunSteps(1);
    for (int i = 1; i <= 20; ++i) {
        // Each target lies 0.1 further, so 20 steps end at 2.0. Unlike a velocity, the target's
        // height is taken over too.
        rb.MovePosition({0.1f * static_cast<float>(i), 0.25f, 0});
        RunSteps(1);
    }
    EXPECT_NEAR(pusher.transform().Position().x, 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(pusher.transform().Position().y, 0.25f);
    // Two radii of 0.5 keep the centres 1 apart, so a pusher at 2 must have driven the ball from
    // 1.5 to about 3.
    EXPECT_GE(ball.transform().Position().x, 2.0f + 1.0f - 0.02f);
    EXPECT_NEAR(ball.transform().Position().z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
    GameObject& o = Mover("body", {1, 0, 1});
    Rigidbody& rb = *o.GetComponent<Rigidbody>();
    rb.constraints = RigidbodyConstraints::FreezePositionX;
    rb.SetVelocity({3, 0, 3});
    RunSteps(10);
    EXPECT_FLOAT_EQ(o.transform().Position().x, 1.0f);
    // The free axis still moves: 1 + 10 * 0.02 * 3 = 1.6. On the frozen axis the velocity itself
    // must be gone, not just the movement.
    EXPECT_NEAR(o.transform().Position().z, 1.6f, 1e-4f);
    EXPECT_EQ(rb.velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, MovingTheTransformPlacesTheBody) {
    GameObject& o = Mover("body", {0, 0, 0});
    Rigidbody& rb = *o.GetComponent<Rigidbody>();
    rb.SetVelocity({1, 0, 0});
    RunSteps(5);
    // A position set from outside must win over the one the body had reached. The next step starts
    // there, adds 1 * 0.02 in x and keeps the velocity.
    o.transform().SetPosition({-4, 2, 7});
    RunSteps(1);
    EXPECT_NEAR(o.transform().Position().x, -4.0f + 0.02f, 1e-5f);
    EXPECT_FLOAT_EQ(o.transform().Position().y, 2.0f);
    EXPECT_NEAR(o.transform().Position().z, 7.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace driftwood::testing
