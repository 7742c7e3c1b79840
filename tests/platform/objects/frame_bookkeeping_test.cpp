// What the engine keeps instead of recomputing each frame: type lookups, the per-hook passes,
// the active-in-hierarchy state and cached world transforms must all read as a fresh walk would.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::Transform;

// Not a Component, so finding one on an object takes a cross-cast from the object's Component to
// this second base of Derived.
struct Marker {
    virtual ~Marker() = default;
};
struct Base : Component {};
struct Derived : Base, Marker {};
struct Other : Component {};

// The name is logged before onUpdate runs, so the log shows the order in which Update was called,
// whatever the callback then changes. The log belongs to the test and must outlive each call.
struct Logged : Component {
    Logged(std::vector<std::string>* into, std::string label) : log(into), name(std::move(label)) {}
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> onUpdate;
    void Update() override {
        log->push_back(name);
        if (onUpdate) onUpdate();
    }
};

class FrameBookkeepingTest : public EngineFixture {
  protected:
    // Runs after the test body's local logs and captured variables are gone. The components here
    // override only Update, Start and OnEnable, and a hook added for destruction would have to
    // keep off that local state.
    void TearDown() override { engine().DestroyAllObjects(); }

    // What FindObjectsOfType answered before it kept registries: a walk over the objects.
    template <class T>
    std::vector<T*> Walk(bool includeInactive) {
        // Order is that of Objects(), then of the components within one object; an object with a
        // Derived and a Base gives two Base results. Objects marked for destruction are left out
        // even before they are removed.
        std::vector<T*> out;
        for (auto& o : engine().Objects())
            if (!o->IsDestroying() && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    template <class T>
    void ExpectSameAsWalk(int round) {
        // Vectors compare pointer by pointer, so a right set in the wrong order fails too. The
        // single lookup must give the walk's first result, or null when it is empty.
        for (bool inactive : {false, true}) {
            const auto walk = Walk<T>(inactive);
            EXPECT_EQ(engine().FindObjectsOfType<T>(inactive), walk) << "round " << round;
            EXPECT_EQ(engine().FindObjectOfType<T>(inactive), walk.empty() ? nullptr : walk.front())
                << "round " << round;
        }
    }
};

TEST_F(FrameBookkeepingTest, TypeLookupsAnswerInTheOrderOfAWalkThroughChurn) {
    std::mt19937 rng(7);
    // Refs rather than pointers, because a random pick may destroy an object, and its children
    // with it.
    std::vector<Ref<GameObject>> objects;
    // Looked for before anything exists, and again after, so both fill paths are used.
    EXPECT_EQ(engine().FindObjectOfType<Base>(), nullptr);
    for (int round = 0; round < 60; ++round) {
        for (int i = 0; i < 6; ++i) {
            // An empty Ref, as in the first pass, makes the test below skip the second draw and
            // gives no parent; otherwise about half the objects become children.
            Ref<GameObject> parent = objects.empty() ? Ref<GameObject>() : objects[rng() % objects.size()];
            GameObject& o = engine().CreateObject("o", parent && rng() % 2 ? &parent->transform() : nullptr);
            switch (rng() % 4) {
                case 0:
                    o.AddComponent<Base>();
                    break;
                case 1:
                    o.AddComponent<Derived>();
                    break;
                case 2:
                    o.AddComponent<Other>();
                    break;
                default:
                    o.AddComponent<Derived>();
                    o.AddComponent<Base>();
            }
            objects.push_back(&o);
        }
        for (int i = 0; i < 4; ++i) {
            // Destruction waits for the frame, so one object can be picked again after being
            // marked, then toggled, given a component or moved while it is on its way out.
            GameObject* o = objects[rng() % objects.size()].Get();
            if (!o) continue;
            switch (rng() % 5) {
                case 0:
                    engine().Destroy(o);
                    break;
                case 1:
                    o->SetActive(!o->activeSelf());
                    break;
                case 2:
                    o->AddComponent<Base>();
                    break;  // an older object gains a member
                case 3:
                    if (auto* b = o->GetComponent<Base>()) engine().Destroy(b);
                    break;
                default:
                    o->transform().SetParent(nullptr);
            }
        }
        // The frame carries out the destructions; only then do the dead Refs read empty and get
        // dropped, and the lookups are compared.
        RunFrames(1);
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        ExpectSameAsWalk<Base>(round);
        ExpectSameAsWalk<Derived>(round);
        ExpectSameAsWalk<Marker>(round);  // a cross-cast to a type that is no component
        ExpectSameAsWalk<Other>(round);
    }
}

TEST_F(FrameBookkeepingTest, ChangesMadeDuringAPassTakeEffectAsInAPassOverEveryComponent) {
    std::vector<std::string> log;
    auto& a = engine().CreateObject("a").AddComponent<Logged>(&log, "a");
    auto& early = engine().CreateObject("early").AddComponent<Logged>(&log, "early");
    auto& c = engine().CreateObject("c").AddComponent<Logged>(&log, "c");
    auto& late = engine().CreateObject("late").AddComponent<Logged>(&log, "late");
    auto& gone = engine().CreateObject("gone").AddComponent<Logged>(&log, "gone");
    RunFrames(1);
    early.SetEnabled(false);
    late.gameObject().SetActive(false);
    RunFrames(1);  // long enough out for the engine to forget where they were
    log.clear();
    // a re-activates one later in the order and hides another; c enables one earlier in the order.
    a.onUpdate = [&] {
        late.gameObject().SetActive(true);
        gone.SetEnabled(false);
    };
    c.onUpdate = [&] { early.SetEnabled(true); };
    RunFrames(1);
    // The pass goes in creation order: a, early, c, late, gone. When a runs, late and gone are
    // still ahead, so late runs and gone is skipped. When c enables early, its turn has passed, so
    // it waits for the next frame, where it is back in its old place between a and c.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "late"}));
    a.onUpdate = nullptr;
    c.onUpdate = nullptr;
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "early", "c", "late"}));
}

TEST_F(FrameBookkeepingTest, ComponentLookupsAnswerAsADynamicCastWouldForEveryType) {
    // Derived's Marker part sits past its Component part: the kept offset must land on it.
    GameObject& o = engine().CreateObject("o");
    auto& derived = o.AddComponent<Derived>();
    auto& other = o.AddComponent<Other>();
    GameObject& plain = engine().CreateObject("plain");
    auto& base = plain.AddComponent<Base>();
    for (int pass = 0; pass < 2; ++pass) {  // the first pass learns, the second reads the table
        EXPECT_EQ(o.GetComponent<Marker>(), dynamic_cast<Marker*>(static_cast<Component*>(&derived)));
        // A pointer passed on without the offset would equal the start of derived and fail here.
        EXPECT_NE(static_cast<void*>(o.GetComponent<Marker>()), static_cast<void*>(&derived));
        EXPECT_EQ(o.GetComponent<Base>(), &derived);
        EXPECT_EQ(o.GetComponent<Other>(), &other);
        EXPECT_EQ(plain.GetComponent<Marker>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Derived>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Base>(), &base);
        // Asking for Component matches both added parts; the transform is not counted.
        EXPECT_EQ(o.GetComponents<Component>().size(), 2u);
    }
    engine().Destroy(&derived);
    RunFrames(1);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(o.GetComponent<Base>(), nullptr);
}

// The fields are filled in by the test after AddComponent, which works because Start waits for a
// frame.
struct Starter : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onStart;
    void Start() override {
        log->push_back(name);
        if (onStart) onStart();
    }
};

TEST_F(FrameBookkeepingTest, ComponentsWaitingHiddenStartWhenShownInCreationOrder) {
    std::vector<std::string> log;
    auto make = [&](const char* name, bool active) -> Starter& {
        GameObject& o = engine().CreateObject(name);
        auto& s = o.AddComponent<Starter>();
        s.log = &log;
        s.name = name;
        // Hidden only after the component is added but before any frame, so its Start is still
        // owed when the object is shown later.
        o.SetActive(active);
        return s;
    };
    Starter& hiddenEarly = make("hiddenEarly", false);
    Starter& opener = make("opener", true);
    Starter& trigger = make("trigger", false);
    Starter& hiddenLate = make("hiddenLate", false);
    Starter& hiddenLast = make("hiddenLast", false);
    // The two are shown in reverse creation order, so the log tells creation order from the order
    // of showing.
    trigger.onStart = [&] {
        hiddenLast.gameObject().SetActive(true);
        hiddenEarly.gameObject().SetActive(true);
    };
    RunFrames(3);  // long enough for the hidden ones to be parked
    EXPECT_EQ(log, (std::vector<std::string>{"opener"}));

    // Shown from a Start: one later in creation order starts in the same pass, one earlier waits a frame.
    log.clear();
    trigger.gameObject().SetActive(true);
    RunFrames(1);
    // trigger is third, hiddenLast fifth and hiddenEarly first: the pass reaches hiddenLast
    // afterwards but has already gone by hiddenEarly.
    EXPECT_EQ(log, (std::vector<std::string>{"trigger", "hiddenLast"}));
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger", "hiddenLast", "hiddenEarly"}));

    // Shown between frames, also by enabling: they start at the next frame, in creation order.
    log.clear();
    // An active object is not enough: Start also waits until the component itself is enabled.
    hiddenLate.SetEnabled(false);
    hiddenLate.gameObject().SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(log.empty());
    hiddenLate.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"hiddenLate"}));
    (void)opener;
}

struct ChildWatcher : Component {
    Ref<GameObject> child;
    std::vector<bool>* seen = nullptr;
    void OnEnable() override {
        // seen stays null until the test has set child, so an OnEnable run when the component is
        // added records nothing and does not follow an empty Ref.
        if (seen) seen->push_back(child->activeInHierarchy());
    }
};

TEST_F(FrameBookkeepingTest, ActiveInHierarchyIsCurrentForEveryHookAndEveryReparenting) {
    std::vector<bool> seen;
    GameObject& parent = engine().CreateObject("parent");
    GameObject& child = engine().CreateObject("child", &parent.transform());
    GameObject& grandchild = engine().CreateObject("grandchild", &child.transform());
    auto& watcher = parent.AddComponent<ChildWatcher>();
    watcher.child = &grandchild;
    watcher.seen = &seen;
    parent.SetActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    parent.SetActive(true);  // the parent's hook already sees its grandchild active
    EXPECT_EQ(seen, (std::vector<bool>{true}));

    GameObject& shelf = engine().CreateObject("shelf");
    shelf.SetActive(false);
    // Only an ancestor changes here; grandchild's own flag stays on, yet its answer must follow
    // the new parent's.
    child.transform().SetParent(&shelf.transform());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    child.SetActive(false);
    shelf.SetActive(true);
    EXPECT_FALSE(grandchild.activeInHierarchy());  // its own parent is still off
    child.transform().SetParent(nullptr);
    child.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
}

TEST_F(FrameBookkeepingTest, CachedWorldValuesFollowEveryAncestorChange) {
    GameObject& root = engine().CreateObject("root");
    GameObject& mid = engine().CreateObject("mid", &root.transform());
    GameObject& leaf = engine().CreateObject("leaf", &mid.transform());
    mid.transform().SetLocalPosition({1, 0, 0});
    leaf.transform().SetLocalPosition({0, 0, 2});
    // Multiplies the local matrices from root to leaf and takes the translation from the fourth
    // column, so it does not use the cached world values under test.
    auto expected = [&] {
        glm::mat4 m(1.0f);
        for (const GameObject* o : {&root, &mid, &leaf}) m = m * o->transform().LocalMatrix();
        return glm::vec3(m[3]);
    };
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(leaf.transform().Position(), {1, 0, 2}));  // now cached
    root.transform().SetPosition({0, 5, 0});
    EXPECT_TRUE(near(leaf.transform().Position(), expected()));
    // A quarter turn about y sends +z to +x and +x to -z, so leaf goes from (1, 5, 2) to (2, 5,
    // -1).
    root.transform().SetLocalEulerDegrees({0, 90, 0});
    EXPECT_TRUE(near(leaf.transform().Position(), expected()));
    EXPECT_TRUE(near(leaf.transform().Forward(), root.transform().Forward()));
    root.transform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(near(leaf.transform().LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(near(leaf.transform().Position(), expected()));
    // A new parent: the old cached values were relative to the old one.
    GameObject& other = engine().CreateObject("other");
    other.transform().SetPosition({-3, 0, 0});
    // false keeps mid's local pose, so mid lands at -3 + 1 = -2 on x and leaf 2 further along z.
    // The old root's scale of 2 no longer counts.
    mid.transform().SetParent(&other.transform(), false);
    EXPECT_TRUE(near(leaf.transform().Position(), {-2, 0, 2}));
    EXPECT_TRUE(near(leaf.transform().LossyScale(), {1, 1, 1}));
}

// A move keeps cached rotations and scales, a turn keeps scales: whichever values were read since
// (some cleaned, some not), every world value down the chain still follows each kind of change.
TEST_F(FrameBookkeepingTest, EachKindOfChangeMakesStaleWhatItMovesWhateverWasReadBefore) {
    GameObject& root = engine().CreateObject("root");
    GameObject& mid = engine().CreateObject("mid", &root.transform());
    GameObject& leaf = engine().CreateObject("leaf", &mid.transform());
    mid.transform().SetLocalPosition({1, 0, 0});
    mid.transform().SetLocalEulerDegrees({0, 30, 0});
    leaf.transform().SetLocalPosition({0, 0, 2});
    const std::vector<GameObject*> chain{&root, &mid, &leaf};
    auto close = [](const glm::mat4& a, const glm::mat4& b) {
        for (int c = 0; c < 4; ++c)
            if (glm::length(a[c] - b[c]) > 1e-4f) return false;
        return true;
    };
    // Rebuilds the expected values from local ones only, multiplying parent before child, and
    // compares each object on the way down, so a failure names the level that went stale.
    auto checkChain = [&](const std::string& when) {
        glm::mat4 m(1.0f);
        glm::quat r(1, 0, 0, 0);
        glm::vec3 s(1.0f);
        for (GameObject* o : chain) {
            const Transform& t = o->transform();
            m = m * t.LocalMatrix();
            r = r * t.LocalRotation();
            s = s * t.LocalScale();
            SCOPED_TRACE(when + ", " + o->name);
            EXPECT_TRUE(close(t.LocalToWorld(), m));
            EXPECT_LT(glm::length(t.Position() - glm::vec3(m[3])), 1e-4f);
            // q and -q are the same rotation, so the sign of the dot product is dropped.
            EXPECT_GT(std::abs(glm::dot(t.Rotation(), r)), 1.0f - 1e-5f);
            EXPECT_LT(glm::length(t.LossyScale() - s), 1e-4f);
            // An object's own world position must map back to its local origin, which exercises
            // the inverse as well; the margin is wider than for the direct values.
            EXPECT_LT(glm::length(t.InverseTransformPoint(glm::vec3(m[3])) - glm::vec3(0.0f)), 1e-3f);
        }
    };
    using Read = std::function<void(const Transform&)>;
    const std::vector<std::pair<const char*, Read>> reads{
        {"nothing", [](const Transform&) {}},
        {"position", [](const Transform& t) { (void)t.Position(); }},
        {"rotation", [](const Transform& t) { (void)t.Forward(); }},
        {"scale", [](const Transform& t) { (void)t.LossyScale(); }},
        {"matrix", [](const Transform& t) { (void)t.LocalToWorld(); }},
        {"inverse",
         [](const Transform& t) {
             (void)t.InverseTransformPoint({1, 2, 3});
         }},
    };
    using Change = std::function<void(int)>;
    const std::vector<std::pair<const char*, Change>> changes{
        {"moved",
         [&](int i) {
             root.transform().SetLocalPosition({0.5f * i, 1, 0});
         }},
        {"turned",
         [&](int i) {
             root.transform().SetLocalEulerDegrees({0, 10.0f * i, 5});
         }},
        {"scaled", [&](int i) { root.transform().SetLocalScale(glm::vec3(1.0f + 0.1f * i)); }},
        {"mid moved",
         [&](int i) {
             // A world position: mid's local one has to be worked out from root's current pose,
             // which earlier steps moved, turned and scaled.
             mid.transform().SetPosition({-1, 0.2f * i, 3});
         }},
        {"mid turned", [&](int i) { mid.transform().SetRotation(glm::quat(glm::vec3(0.1f * i, 0, 0))); }},
    };
    // The step keeps rising over all 6 * 5 = 30 combinations, so no change writes a value it wrote
    // before; for example "turned" gets steps 2, 7 and so on up to 27, or 20 to 270 degrees.
    int step = 1;
    for (const auto& [readName, read] : reads)
        for (const auto& [changeName, change] : changes) {
            read(leaf.transform());
            read(mid.transform());
            change(step++);
            checkChain(std::string(changeName) + " after reading " + readName);
        }
}

}  // namespace
}  // namespace driftwood::testing
