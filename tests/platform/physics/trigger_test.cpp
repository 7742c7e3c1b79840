// Trigger enter/exit: timing after the step, both sides and carriers, who meets whom,
// silent leaving, and hooks that change the scene during delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics_helpers.hpp"
#include "platform/physics/physics_world.hpp"

namespace driftwood::testing {
namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::Rigidbody;
using platform::SphereCollider;
using Strings = std::vector<std::string>;

// Checks when trigger contacts are reported, to whom and in what order. Pads, movers and
// hand-built objects write their enter and exit calls into the fixture's log, and Walker, which
// sets its body's velocity on each fixed step, adds "fixed" to the same log, so the entries show
// how calls and steps interleave. The tests change the scene, run a number of steps and compare
// what TakeLog returns; emptying the log between phases keeps each comparison to its own steps.
// TriggerOverlapCount gives the number of touching pairs, apart from the calls made about them.
struct Walker : Component {
    Walker(glm::vec3 velocity, Strings* into) : v(velocity), log(into) {}
    glm::vec3 v;
    Strings* log;
    void FixedUpdate() override {
        GetComponent<Rigidbody>()->SetVelocity(v);
        log->push_back("fixed");
    }
};

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, WalkingAcrossAPadIsToldOnceEachWayRightAfterTheStep) {
    Pad("pad", {0, 0, 0});  // spans x -1..1
    // The extra 0.05 keeps the walker, which moves 5 * 0.02 = 0.1 a step, from landing exactly on
    // an edge, where rounding would decide the step of the contact.
    GameObject& hero = Mover("hero", {-3.05f, 0, 0});
    hero.AddComponent<Walker>(glm::vec3(5, 0, 0), &log);
    // A frame of 1/60 s is shorter than a step of 0.02 s, so the hero has not moved yet and the
    // step count below begins at -3.05.
    RunFrames(1);  // Start
    TakeLog();
    // Touching needs x >= -1.5: step 16 moves from -1.55 to -1.45.
    RunSteps(15);
    for (const std::string& s : TakeLog()) EXPECT_EQ(s, "fixed");
    RunSteps(1);
    // "fixed" comes first: the calls follow the FixedUpdate and the movement of the same step. The
    // pad was created before the hero, so its side is told first.
    EXPECT_EQ(TakeLog(), (Strings{"fixed", "pad+hero", "hero+pad"}));
    // Exit once x > 1.5: step 46 moves from 1.45 to 1.55.
    RunSteps(29);
    for (const std::string& s : TakeLog()) EXPECT_EQ(s, "fixed");
    RunSteps(1);
    EXPECT_EQ(TakeLog(), (Strings{"fixed", "pad-hero", "hero-pad"}));
    RunSteps(5);
    for (const std::string& s : TakeLog()) EXPECT_EQ(s, "fixed");
}

TEST_F(TriggerTest, ChildTriggersTellTheCarryingBodyAndNeverMeetTheirOwnBody) {
    Pad("pad", {0, 0, 0});
    // At x 6 the sensor reaches from 5 to 7, clear of the pad, which ends at 1.
    GameObject& hero = Mover("hero", {6, 0, 0}, /*kinematic=*/true);
    GameObject& sensor = engine().CreateObject("sensor", &hero.transform());
    sensor.AddComponent<SphereCollider>(1.0f, true);
    sensor.AddComponent<TriggerLog>(&log);
    RunSteps(2);
    // The sensor surrounds the hero's own collider from the start, yet nothing is logged, because
    // both belong to the same body.
    EXPECT_TRUE(TakeLog().empty());

    hero.transform().SetPosition({0, 0, 0});
    RunSteps(1);
    // Pairs in creation order: (pad, hero's body collider), then (pad, sensor); the sensor's
    // call also reaches the body that carries it.
    EXPECT_EQ(TakeLog(), (Strings{"pad+hero", "hero+pad", "pad+sensor", "sensor+pad", "hero+pad"}));
    // The sensor has no Rigidbody of its own, so it is attached to the one on its parent.
    EXPECT_EQ(sensor.GetComponent<Collider>()->attachedRigidbody(), hero.GetComponent<Rigidbody>());
    // Five calls but two pairs: the count is of touching colliders, not of listeners told.
    EXPECT_EQ(engine().physics().TriggerOverlapCount(), 2u);
}

TEST_F(TriggerTest, WhoMeetsWhom) {
    enum Kind { Static, Kinematic, Dynamic };
    struct Case {
        const char* name;
        Kind a;
        bool aTrigger;
        Kind b;
        bool bTrigger;
        bool meet;
    };
    // Two overlapping colliders meet when at least one is a trigger and at least one has a
    // Rigidbody, kinematic or not. Two static ones fail the second condition, two solids the
    // first.
    const Case cases[] = {
        {"static trigger, static solid", Static, true, Static, false, false},
        {"static trigger, static trigger", Static, true, Static, true, false},
        {"static trigger, kinematic solid", Static, true, Kinematic, false, true},
        {"static trigger, dynamic solid", Static, true, Dynamic, false, true},
        {"kinematic trigger, static solid", Kinematic, true, Static, false, true},
        {"kinematic trigger, kinematic trigger", Kinematic, true, Kinematic, true, true},
        {"kinematic trigger, dynamic solid", Kinematic, true, Dynamic, false, true},
        {"dynamic solid, kinematic trigger", Dynamic, false, Kinematic, true, true},
        {"dynamic solid, kinematic solid", Dynamic, false, Kinematic, false, false},
    };
    auto make = [&](const std::string& name, Kind kind, bool trigger) {
        GameObject& o = engine().CreateObject(name);
        // Static means no Rigidbody at all; the other two kinds differ just in isKinematic.
        if (kind != Static) o.AddComponent<Rigidbody>().isKinematic = kind == Kinematic;
        o.AddComponent<SphereCollider>(1.0f, trigger);
        o.AddComponent<TriggerLog>(&log);
        return Ref<GameObject>(&o);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = make("a", c.a, c.aTrigger);
        auto b = make("b", c.b, c.bTrigger);
        RunSteps(1);
        EXPECT_EQ(TakeLog(), c.meet ? (Strings{"a+b", "b+a"}) : Strings{});
        engine().Destroy(a.Get());
        engine().Destroy(b.Get());
        // The frame carries out the destruction, so the next pair, built at the same spot, does
        // not meet the old one. Whatever was logged meanwhile is thrown away.
        RunFrames(1);
        TakeLog();
    }
}

TEST_F(TriggerTest, LeavingByDestructionOrDeactivationSendsNoExitAndComingBackEntersAgain) {
    struct Case {
        const char* name;
        std::function<void(GameObject& pad, GameObject& hero)> leave;
        std::function<void(GameObject& pad, GameObject& hero)> back;  // empty: gone for good
    };
    const Case cases[] = {
        {"hero destroyed", [this](GameObject&, GameObject& h) { engine().Destroy(&h); }, {}},
        {"pad destroyed", [this](GameObject& p, GameObject&) { engine().Destroy(&p); }, {}},
        {"hero deactivated", [](GameObject&, GameObject& h) { h.SetActive(false); },
         [](GameObject&, GameObject& h) { h.SetActive(true); }},
        {"pad deactivated", [](GameObject& p, GameObject&) { p.SetActive(false); },
         [](GameObject& p, GameObject&) { p.SetActive(true); }},
        {"hero's collider disabled",
         [](GameObject&, GameObject& h) { h.GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject&, GameObject& h) { h.GetComponent<Collider>()->SetEnabled(true); }},
        {"hero's parent deactivated",
         [](GameObject&, GameObject& h) { h.transform().Parent()->gameObject().SetActive(false); },
         [](GameObject&, GameObject& h) { h.transform().Parent()->gameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& group = engine().CreateObject("group");
        GameObject& pad = Pad("pad", {0, 0, 0});
        GameObject& hero = Mover("hero", {0, 0, 0}, true);
        // Gives the hero a parent, so that one case can switch it off from above without touching
        // the hero itself.
        hero.transform().SetParent(&group.transform());
        RunSteps(1);
        ASSERT_EQ(TakeLog(), (Strings{"pad+hero", "hero+pad"}));

        c.leave(pad, hero);
        // Several steps, so that an exit sent late would be caught as well as one sent at once.
        RunSteps(3);
        EXPECT_TRUE(TakeLog().empty());
        // An empty std::function tests as false, which skips the return for the two cases where an
        // object was destroyed.
        if (c.back) {
            c.back(pad, hero);
            RunSteps(1);
            // Nobody has moved, yet both sides hear an enter again: leaving this way must have
            // forgotten the old contact.
            EXPECT_EQ(TakeLog(), (Strings{"pad+hero", "hero+pad"}));
        }
        engine().DestroySceneObjects();
        TakeLog();
    }
}

// Deactivates whatever enters first and drops a new character into the pad.
struct Bouncer : Component {
    explicit Bouncer(Strings* into) : log(into) {}
    Strings* log;
    // Limits the hook to its first call. Otherwise each later arrival, "late" included, would be
    // switched off and bring in yet another object.
    bool done = false;
    void OnTriggerEnter(Collider& other) override {
        if (done) return;
        done = true;
        other.gameObject().SetActive(false);
        // Created without a position, so it lies at the origin inside the pad. It gets a Rigidbody
        // because the pad has none, and two static colliders do not meet.
        GameObject& late = engine().CreateObject("late");
        late.AddComponent<Rigidbody>().isKinematic = true;
        late.AddComponent<SphereCollider>(0.5f);
        late.AddComponent<TriggerLog>(log);
    }
};

TEST_F(TriggerTest, HooksThatDeactivateOrCreateDuringDeliveryAreTolerated) {
    // The bouncer listens before the log, so the log must not hear of "first" either.
    GameObject& pad = engine().CreateObject("pad");
    pad.AddComponent<BoxCollider>(glm::vec3(2, 1, 2), true);
    pad.AddComponent<Bouncer>(&log);
    pad.AddComponent<TriggerLog>(&log);
    // Created before "second", so its pair with the pad is delivered first and the bouncer acts on
    // it.
    GameObject& first = Mover("first", {5, 0, 0}, true);
    GameObject& second = Mover("second", {5, 0, 0}, true);
    RunSteps(1);
    first.transform().SetPosition({0, 0, 0});
    second.transform().SetPosition({0, 0, 0});
    RunSteps(1);
    // "first" was switched off by the pad's first listener: every later call about it is dropped.
    EXPECT_EQ(TakeLog(), (Strings{"pad+second", "second+pad"}));
    // "late" appeared while the previous step's calls were going out, so its own contact is found
    // one step later.
    RunSteps(1);
    EXPECT_EQ(TakeLog(), (Strings{"pad+late", "late+pad"}));
    // It is still at the origin, and the bouncer has already acted, so this time the enter reaches
    // both logs.
    first.SetActive(true);
    RunSteps(1);
    EXPECT_EQ(TakeLog(), (Strings{"pad+first", "first+pad"}));
}

TEST_F(TriggerTest, SizeAndTriggerChangesTakeEffectAtTheNextStep) {
    GameObject& pad = Pad("pad", {0, 0, 0});  // half size 1
    // The hero's near edge is at 1.8 - 0.5 = 1.3, outside the pad's edge at 1. Size 4 moves that
    // edge to 2 and makes them touch, though neither object moves.
    GameObject& hero = Mover("hero", {1.8f, 0, 0}, true);
    RunSteps(1);
    EXPECT_TRUE(TakeLog().empty());

    pad.GetComponent<BoxCollider>()->size = {4, 1, 4};
    RunSteps(1);
    EXPECT_EQ(TakeLog(), (Strings{"pad+hero", "hero+pad"}));

    pad.GetComponent<BoxCollider>()->isTrigger = false;  // two solids: no longer a trigger contact
    RunSteps(1);
    // Here an exit is sent, unlike when a collider is disabled: both shapes are still present and
    // active, but the pair has stopped being a trigger contact.
    EXPECT_EQ(TakeLog(), (Strings{"pad-hero", "hero-pad"}));

    pad.GetComponent<BoxCollider>()->isTrigger = true;
    pad.GetComponent<BoxCollider>()->size = {2, 1, 2};
    // The pad is back to an edge at 1, where the old radius would leave a gap of 0.3. With 0.9 the
    // hero reaches 1.8 - 0.9 = 0.9 and touches.
    hero.GetComponent<SphereCollider>()->radius = 0.9f;
    RunSteps(1);
    EXPECT_EQ(TakeLog(), (Strings{"pad+hero", "hero+pad"}));
}

TEST_F(TriggerTest, SmallAndCrowdedDecksFindEveryTouchingPair) {
    // A few walkers and a crowd take different searches; both must find exactly the pairs the
    // shapes make, including the ones that only just touch.
    for (const int walkers : {3, 120}) {
        SCOPED_TRACE(walkers);
        std::vector<Ref<GameObject>> pads, movers;
        for (int i = 0; i < 12; ++i)
            pads.emplace_back(
                &Pad("pad", {4.0f * static_cast<float>(i % 4), 0, 4.0f * static_cast<float>(i / 4)}));
        for (int i = 0; i < walkers; ++i) {
            const float a = 0.7f * static_cast<float>(i);
            // Starts on an ellipse around the middle of the 4 by 3 grid of pads. Walkers are
            // kinematic, so crowding does not push them off course, and solid, so they form no
            // trigger pairs with each other.
            GameObject& m = Mover("m", {6.0f + 5.5f * std::cos(a), 0, 4.0f + 3.5f * std::sin(a)}, true);
            // Speed 2 moves each walker 0.04 a step, 1.6 over the 40 steps, so pairs form and
            // break up during the run.
            m.AddComponent<Walker>(glm::vec3(2.0f * std::sin(a), 0, 2.0f * std::cos(a)), &log);
            movers.emplace_back(&m);
        }
        for (int step = 0; step < 40; ++step) {
            RunSteps(1);
            std::size_t touching = 0;
            for (const auto& m : movers)
                for (const auto& p : pads) {
                    const glm::vec3 d = m->transform().Position() - p->transform().Position();
                    // Distance from the walker's centre to the pad's square, axis by axis, and
                    // zero inside. For an offset of (1.3, 0.4) the gap is (0.3, 0), and 0.09 is
                    // within the squared radius 0.5 * 0.5 = 0.25.
                    const glm::vec2 gap(std::max(std::abs(d.x) - 1.0f, 0.0f),
                                        std::max(std::abs(d.z) - 1.0f, 0.0f));
                    if (glm::dot(gap, gap) <= 0.25f) ++touching;
                }
            // Compares the world's count with the plain pair-by-pair one after each step, so a
            // pair missed or kept too long shows at the step where it happens.
            ASSERT_EQ(engine().physics().TriggerOverlapCount(), touching) << "step " << step;
        }
        // Both groups must be gone before the larger crowd is built, or leftovers would add to the
        // world's count but not to the expected one.
        for (auto& o : pads) engine().Destroy(o.Get());
        for (auto& o : movers) engine().Destroy(o.Get());
        RunFrames(1);
        TakeLog();
    }
}

}  // namespace
}  // namespace driftwood::testing
