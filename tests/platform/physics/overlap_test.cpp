// Sphere overlap queries: exact edges for circles, boxes and turned boxes, what counts,
// creation order, and shapes that follow their objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_helpers.hpp"
#include "platform/physics/physics_world.hpp"

namespace driftwood::testing {
namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::GameObject;
using platform::SphereCollider;
using Strings = std::vector<std::string>;

using OverlapTest = PhysicsFixture;

// Checks which colliders a sphere query returns and in what order. Each test builds objects
// through the engine, runs a physics step so that the world takes in their shapes, and compares
// the names behind the returned colliders with an ordered list. Names keeps the order of the
// result, so a wrong order fails just as a missing shape does. Distances are measured in the x-z
// plane; y plays no part.
Strings Names(const std::vector<Collider*>& found) {
    Strings out;
    for (Collider* c : found) out.push_back(c->gameObject().name);
    return out;
}

TEST_F(OverlapTest, FindsWhatTouchesTheCircleInCreationOrder) {
    auto circle = [&](const char* name, glm::vec3 at, float r, bool trigger = false) -> GameObject& {
        GameObject& o = engine().CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>(r, trigger);
        return o;
    };
    auto box = [&](const char* name, glm::vec3 at, glm::vec3 size, float yawDegrees = 0) -> GameObject& {
        GameObject& o = engine().CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetLocalEulerDegrees({0, yawDegrees, 0});
        o.AddComponent<BoxCollider>(size);
        return o;
    };
    circle("far", {5, 0, 0}, 0.5f);
    box("boxEdge", {0, 3, -1.5f}, {1, 1, 1});  // its near face lies on z = -1: touching
    circle("justOut", {-2.001f, 0, 0}, 1.0f);
    // Long axis points at the origin: nearest point 2.121 - 1 = 1.121 away (1.49 if the turn were ignored).
    box("turned", {1.5f, 0, 1.5f}, {2, 1, 0.2f}, -45.0f);
    circle("touching", {2, 0, 0}, 1.0f);          // centres 2 apart, radii 1 + 1
    circle("trigger", {0, 0, 0.5f}, 0.1f, true);  // triggers are found too
    // This one and the next sit right on the centre of the origin queries, so they would turn up
    // there if a disabled collider or an inactive object still counted.
    circle("off", {0, 0, 0}, 1.0f).GetComponent<Collider>()->SetEnabled(false);
    circle("hidden", {0, 0, 0}, 1.0f).SetActive(false);
    RunSteps(1);

    auto& physics = engine().physics();
    // Asked from y 7 while the shapes lie at 0 or 3, so height must be ignored. An edge exactly at
    // the radius counts, as boxEdge shows, while justOut misses by 2.001 - 1 - 1 = 0.001.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 7, 0}, 1.0f)), (Strings{"boxEdge", "touching", "trigger"}));
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.2f)),
              (Strings{"boxEdge", "justOut", "turned", "touching", "trigger"}));
    // A zero radius asks for shapes that cover the point itself. The trigger's rim is 0.5 - 0.1 =
    // 0.4 from the origin, so nothing is found until the query moves to its centre.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 0.0f)), Strings{});
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0.5f}, 0.0f)), Strings{"trigger"});
    EXPECT_EQ(Names(physics.OverlapSphere({5, 0, 0}, 0.1f)), Strings{"far"});
}

TEST_F(OverlapTest, OrderIsCreationOrderEvenWhenHandleSlotsAreReused) {
    for (const char* name : {"a", "b", "c"}) engine().CreateObject(name).AddComponent<SphereCollider>(1.0f);
    engine().Destroy(engine().Find("a"));
    // Destruction is carried out during a frame, so "a" has to be gone before "d" is created and
    // can take over its place. "d" must still come last.
    RunFrames(1);
    engine().CreateObject("d").AddComponent<SphereCollider>(1.0f);
    GameObject* b = engine().Find("b");
    b->SetActive(false);
    b->SetActive(true);  // coming back keeps its place
    RunSteps(1);
    const Strings expected{"b", "c", "d"};
    EXPECT_EQ(Names(engine().physics().OverlapSphere({0, 0, 0}, 0.5f)), expected);
    // About 0.36 off the shared centre, well within the reach of 0.5 + 1, so the same three must
    // come back in the same order.
    EXPECT_EQ(Names(engine().physics().OverlapSphere({0.3f, 0, 0.2f}, 0.5f)), expected);
}

TEST_F(OverlapTest, StaticShapesFollowTheirObjectsAndScale) {
    GameObject& raft = engine().CreateObject("raft");
    GameObject& rail = engine().CreateObject("rail", &raft.transform());
    rail.transform().SetLocalPosition({1, 0, 0});
    rail.AddComponent<SphereCollider>(0.5f);
    RunSteps(1);
    EXPECT_EQ(Names(engine().physics().OverlapSphere({1, 0, 0}, 0.1f)), Strings{"rail"});

    raft.transform().SetPosition({10, 0, 0});
    raft.transform().SetLocalScale({2, 1, 2});  // rail now at x 12, radius 1
    EXPECT_EQ(Names(engine().physics().OverlapSphere({12, 0, 0}, 0.1f)), Strings{});  // until the step
    RunSteps(1);
    EXPECT_EQ(Names(engine().physics().OverlapSphere({1, 0, 0}, 0.1f)), Strings{});
    // This probe and the next bracket the scaled edge at 12 + 0.5 * 2 = 13: a gap of 0.05 is
    // within the query radius of 0.1, a gap of 0.15 is not. An unscaled radius would end at 12.5
    // and miss both.
    EXPECT_EQ(Names(engine().physics().OverlapSphere({13.05f, 0, 0}, 0.1f)), Strings{"rail"});
    EXPECT_EQ(Names(engine().physics().OverlapSphere({13.15f, 0, 0}, 0.1f)), Strings{});

    // Re-parented in place under another object, then its centre moved.
    GameObject& dock = engine().CreateObject("dock");
    dock.transform().SetPosition({-20, 0, 0});
    // Passing false keeps the local position (1, 0, 0), so the world place becomes -20 + 1 and the
    // raft's scale no longer applies.
    rail.transform().SetParent(&dock.transform(), false);  // rail at x -19, radius 0.5
    RunSteps(1);
    EXPECT_EQ(Names(engine().physics().OverlapSphere({12, 0, 0}, 0.1f)), Strings{});
    EXPECT_EQ(Names(engine().physics().OverlapSphere({-19, 0, 0}, 0.1f)), Strings{"rail"});
    // The offset moves the shape without touching the transform: the rim is now 3 - 0.5 = 2.5 from
    // the old place, out of reach of the 0.1 query.
    rail.GetComponent<SphereCollider>()->center = {0, 0, 3};
    RunSteps(1);
    EXPECT_EQ(Names(engine().physics().OverlapSphere({-19, 0, 0}, 0.1f)), Strings{});
    EXPECT_EQ(Names(engine().physics().OverlapSphere({-19, 0, 3}, 0.1f)), Strings{"rail"});
}

}  // namespace
}  // namespace driftwood::testing
