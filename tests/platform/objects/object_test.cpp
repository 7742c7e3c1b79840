// Object lifetime: handles, deferred destruction, hook order, hierarchy and scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/resources.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;

struct Recorder : Component {
    // The log and name are set by the constructor because Awake may write before the caller gets
    // the component back.
    explicit Recorder(std::vector<std::string>* into, std::string label = "r")
        : log(into), name(std::move(label)) {}
    std::vector<std::string>* log;
    std::string name;
    void Awake() override { log->push_back(name + ":awake"); }
    void OnEnable() override { log->push_back(name + ":enable"); }
    void Start() override { log->push_back(name + ":start"); }
    void Update() override { log->push_back(name + ":update"); }
    void LateUpdate() override { log->push_back(name + ":late"); }
    void OnDisable() override { log->push_back(name + ":disable"); }
    void OnDestroy() override { log->push_back(name + ":destroy"); }
};

class ObjectTest : public EngineFixture {
  protected:
    // Objects may outlive the test body; their hooks write here until TearDown ends them.
    std::vector<std::string> log;
    void TearDown() override { engine().DestroyAllObjects(); }
};

TEST_F(ObjectTest, HandlesReadEmptyOnlyOnceDestructionIsCarriedOut) {
    GameObject& o = engine().CreateObject("crate");
    Ref<GameObject> ref(&o);
    engine().Destroy(&o, 0.5);
    // 0.5 s is 30 frames of 1/60 s: the handle still reads full after 29 and empty after the 30th.
    RunFrames(29);
    EXPECT_TRUE(ref);
    RunFrames(1);
    EXPECT_FALSE(ref);
    // A new object in the reused slot is not reachable through the old handle.
    GameObject& next = engine().CreateObject("next");
    EXPECT_FALSE(ref);
    EXPECT_NE(Ref<GameObject>(&next).Id(), ref.Id());
}

TEST_F(ObjectTest, HooksRunInFrameOrderAndChildrenDieWithTheirParent) {
    GameObject& parent = engine().CreateObject("parent");
    parent.AddComponent<Recorder>(&log, "p");
    GameObject& child = engine().CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(&log, "c");
    Ref<GameObject> childRef(&child);
    RunFrames(1);
    // Awake and OnEnable run together per component; Start, Update and LateUpdate each go over all
    // components before the next one begins, so the child starts before the parent's first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:enable", "c:awake", "c:enable", "p:start",
                                             "c:start", "p:update", "c:update", "p:late", "c:late"}));
    log.clear();
    // Carried out in the next frame, parent first: the child's destroy is the last entry.
    engine().Destroy(&parent);
    RunFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(log.back(), "c:destroy");
    EXPECT_EQ(engine().ObjectCount(), 0u);
}

TEST_F(ObjectTest, InstantiateAwakesOnceTheTreeIsBuiltAndInactiveObjectsWait) {
    // Hooks are held until this builder returns. The root's Recorder is added first, yet
    // built-child is logged before root:awake, and the child, made inactive while still held, gets
    // no hook at all until it is shown.
    engine().resources().RegisterTemplate("Thing", [this](GameObject& root) {
        root.AddComponent<Recorder>(&log, "root");
        auto& child = root.engine().CreateObject("child", &root.transform());
        log.push_back("built-child");
        child.AddComponent<Recorder>(&log, "child");
        child.SetActive(false);
    });
    GameObject* thing = engine().Instantiate("Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"built-child", "root:awake", "root:enable"}));
    // true includes inactive objects, and the search starts at the object itself, so the root's
    // own Recorder wins over the child's.
    EXPECT_EQ(thing->GetComponentInChildren<Recorder>(true)->name, "root");
    thing->transform().GetChild(0)->gameObject().SetActive(true);
    // No frame has run: showing the object calls its hooks inside SetActive.
    EXPECT_EQ(log.back(), "child:enable");
    EXPECT_EQ(engine().Instantiate("Unknown"), nullptr);
}

TEST_F(ObjectTest, TransformKeepsWorldPoseWhenReparented) {
    GameObject& a = engine().CreateObject("a");
    a.transform().SetPosition({10, 0, 5});
    a.transform().SetLocalEulerDegrees({0, 90, 0});
    GameObject& b = engine().CreateObject("b");
    b.transform().SetPosition({11, 0, 5});
    // The world pose is kept. b is 1 along world x from a, and a faces that way after its quarter
    // turn, so the offset becomes 1 along local z. Only a moves afterwards; b keeps that offset
    // and ends at (1, 0, 0).
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(b.transform().Position().x, 11.0f, 1e-4);
    EXPECT_NEAR(b.transform().LocalPosition().z, 1.0f, 1e-4);  // +x world is +z local after the turn
    a.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(b.transform().Position() - glm::vec3(1, 0, 0)), 0.0f, 1e-4);
}

TEST_F(ObjectTest, WorldVersionChangesWithEveryMoveUpTheChainSinceTheLastRead) {
    GameObject& root = engine().CreateObject("root");
    GameObject& mid = engine().CreateObject("mid", &root.transform());
    GameObject& leaf = engine().CreateObject("leaf", &mid.transform());
    GameObject& other = engine().CreateObject("other");
    platform::Transform& t = leaf.transform();
    t.LocalToWorld();
    std::uint64_t seen = t.WorldVersion();
    // Reading first lets the version catch up with any move since the last read. Storing the new
    // version makes each change count once: a second call with nothing moved returns false.
    const auto changed = [&] {
        t.LocalToWorld();  // read again, as a keeper of a derived value does
        const bool differs = t.WorldVersion() != seen;
        seen = t.WorldVersion();
        return differs;
    };
    EXPECT_FALSE(changed());
    // Not an ancestor of leaf yet, so its moves must not count.
    other.transform().SetPosition({1, 0, 0});
    EXPECT_FALSE(changed());
    root.transform().SetPosition({1, 0, 0});
    EXPECT_TRUE(changed());
    // Moved twice with no read between: still seen.
    mid.transform().SetLocalScale({2, 2, 2});
    mid.transform().SetLocalScale({3, 3, 3});
    EXPECT_TRUE(changed());
    // Only the rotation was read since: a move is seen all the same.
    root.transform().SetLocalEulerDegrees({0, 45, 0});
    t.Rotation();
    // Reading the rotation refreshes only part of the cached state; the move after it must still
    // give a new version at the full read.
    root.transform().SetPosition({2, 0, 0});
    EXPECT_TRUE(changed());
    mid.transform().SetParent(&other.transform(), false);
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
    // Writing the pose already held is no change; a -0 over a 0 is one.
    mid.transform().SetLocalPosition(mid.transform().LocalPosition());
    mid.transform().SetLocalRotation(mid.transform().LocalRotation());
    EXPECT_FALSE(changed());
    // mid's local position is zero, kept by SetParent with false. -0.0f == 0.0f is true, so an ==
    // test alone would take this write for no change.
    mid.transform().SetLocalPosition({-0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(changed());
}

TEST_F(ObjectTest, SceneLoadsFinishOnALaterFrameAndKeepPersistentObjects) {
    engine().scenes().Register("A", [](platform::Engine& e) { e.CreateObject("in-a"); });
    engine().scenes().Register("B", [](platform::Engine& e) { e.CreateObject("in-b"); });
    ASSERT_TRUE(engine().scenes().LoadScene("A"));
    GameObject& keeper = engine().CreateObject("keeper");
    engine().DontDestroyOnLoad(keeper);
    bool loaded = false;
    RunFrames(1);
    // Returns with scene A still in place; the next frame removes in-a, creates in-b and runs the
    // callback.
    engine().scenes().LoadSceneAsync("B", [&] { loaded = true; });
    EXPECT_FALSE(loaded);
    EXPECT_NE(engine().Find("in-a"), nullptr);
    RunFrames(1);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(engine().Find("in-a"), nullptr);
    EXPECT_NE(engine().Find("in-b"), nullptr);
    EXPECT_NE(engine().Find("keeper"), nullptr);
    EXPECT_EQ(engine().scenes().ActiveScene(), "B");
}

}  // namespace
}  // namespace driftwood::testing
