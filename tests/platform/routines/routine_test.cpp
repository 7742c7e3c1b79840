// Routine semantics on the deterministic loop: when each awaitable resumes, nesting,
// stopping, owners dying, and time scale 0.
#include "platform/routines/routine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::Component;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::Until;
using platform::Wait;
using platform::WaitFor;
using platform::WaitRealtime;

struct Host : Component {};

class RoutineTest : public EngineFixture {
  public:
    // The base class is constructed before this member, so engine() can already be used here. No
    // frame has run yet, which is why marks made before the first RunFrames end in @0.
    Host& host = engine().CreateObject("host").AddComponent<Host>();
    std::vector<std::string> log;
    std::uint64_t Frame() { return engine().time().frameCount; }
    // Joins the text and the current frame number, so one comparison of the log checks both the
    // order of events and the frame of each.
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToTheFirstWait) {
    // The lambda captures nothing and takes the fixture as a parameter. Parameters are copied into
    // the coroutine's frame, while captures would live in the closure, a temporary that is gone
    // after this statement; a routine resuming later would then read a dead object.
    host.StartRoutine([](RoutineTest* t) -> Routine {
        t->Mark("a");
        co_await NextFrame();
        t->Mark("b");
    }(this));
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@1"}));
}

TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
    struct Case {
        double seconds;
        std::uint64_t frame;
    };
    // Frames are 1/60 s: a wait of s ends on the first frame at which s seconds have passed.
    for (Case c : {Case{0.0, 1}, Case{1.0 / 60.0, 1}, Case{0.02, 2}, Case{0.5, 30}, Case{1.0, 60}}) {
        std::uint64_t resumed = 0;
        // Moves each case off the frame the previous one ended on; the result is counted from
        // `start`, so the absolute frame does not matter.
        RunFrames(1);
        const auto start = Frame();
        // At 60 frames a second 0.02 s is 1.2 frames, so that wait ends on the 2nd frame, and 0.5
        // s on the 30th. A wait of 0 still gives up one frame.
        host.StartRoutine([](double s, std::uint64_t* out, RoutineTest* t) -> Routine {
            co_await Wait(s);
            *out = t->Frame();
        }(c.seconds, &resumed, this));
        // Seventy frames outlast the longest wait, which takes 60, so the routine has written
        // through its pointer before `resumed` goes out of scope.
        RunFrames(70);
        EXPECT_EQ(resumed - start, c.frame) << "wait " << c.seconds;
    }
}

TEST_F(RoutineTest, UntilGoesOnInTheSameFrameWhenItAlreadyHolds) {
    bool flag = true;
    host.StartRoutine([](bool* f, RoutineTest* t) -> Routine {
        co_await Until([f] { return *f; });
        t->Mark("first");
        *f = false;
        // The flag was cleared just above, so this wait does suspend, unlike the first one.
        co_await Until([f] { return *f; });
        t->Mark("second");
    }(&flag, this));
    EXPECT_EQ(log, (std::vector<std::string>{"first@0"}));
    RunFrames(3);
    EXPECT_EQ(log.size(), 1u);
    // Frames 1 to 3 passed with the flag down; frame 4 is the first that can find it raised, hence
    // second@4.
    flag = true;
    RunFrames(1);
    EXPECT_EQ(log.back(), "second@4");
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealtimeWaits) {
    host.StartRoutine([](RoutineTest* t) -> Routine {
        co_await Wait(0.5);
        t->Mark("game");
    }(this));
    host.StartRoutine([](RoutineTest* t) -> Routine {
        co_await WaitRealtime(0.5);
        t->Mark("real");
    }(this));
    engine().SetTimeScale(0.0);
    RunFrames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"real@30"}));
    engine().SetTimeScale(1.0);
    // None of the game wait was used up while time stood still, so its full 0.5 s is still to run:
    // 60 frozen frames and 30 more give game@90.
    RunFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"real@30", "game@90"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndAndGoesOnInThatFrame) {
    auto child = [](RoutineTest* t) -> Routine {
        t->Mark("child-start");
        co_await Wait(0.1);
        t->Mark("child-end");
    };
    host.StartRoutine([](RoutineTest* t, decltype(child) c) -> Routine {
        // The child is awaited directly and not handed to StartRoutine. Its first part runs at
        // once, and its 0.1 s wait takes 6 frames, so the parent goes on at frame 6, starts the
        // second child there and goes on again at 12.
        co_await c(t);
        t->Mark("parent");
        co_await c(t);
        t->Mark("parent2");
    }(this, child));
    RunFrames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"child-start@0", "child-end@6", "parent@6", "child-start@6",
                                             "child-end@12", "parent2@12"}));
}

TEST_F(RoutineTest, RoutinesResumingTogetherKeepStartOrderAndWaitForWorks) {
    RoutineHandle first = host.StartRoutine([](RoutineTest* t) -> Routine {
        co_await Wait(0.1);
        t->Mark("A");
    }(this));
    host.StartRoutine([](RoutineTest* t, RoutineHandle other) -> Routine {
        co_await WaitFor(other);
        t->Mark("after-A");
    }(this, first));
    host.StartRoutine([](RoutineTest* t) -> Routine {
        co_await Wait(0.1);
        t->Mark("B");
    }(this));
    RunFrames(10);
    // The waiter goes on in the very frame A ends, and it comes before B because it was started
    // before B.
    EXPECT_EQ(log, (std::vector<std::string>{"A@6", "after-A@6", "B@6"}));
    EXPECT_FALSE(first.IsRunning());
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    // The name is taken by value because the loop outlives the call that made it. The loop has no
    // end of its own, so only a stop can finish it.
    auto loop = [](RoutineTest* t, std::string name) -> Routine {
        for (;;) {
            co_await NextFrame();
            t->Mark(name);
        }
    };
    RoutineHandle a = host.StartRoutine(loop(this, "a"));
    host.StartRoutine(loop(this, "b"));
    RunFrames(1);
    // Stopped between frames 1 and 2, so a has marked once and b alone marks frame 2.
    host.StopRoutine(a);
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "b@2"}));
    host.StopAllRoutines();
    RunFrames(3);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndItsSiblings) {
    host.StartRoutine([](RoutineTest* t, Host* h) -> Routine {
        co_await NextFrame();
        t->Mark("stopping");
        // The stop comes from inside a routine that is running: the call returns into this body,
        // and the next co_await is where it ends for good. The sibling would have marked on frame
        // 3 (0.05 s), but the stop comes on frame 1.
        h->StopAllRoutines();
        co_await NextFrame();
        t->Mark("never");
    }(this, &host));
    host.StartRoutine([](RoutineTest* t) -> Routine {
        co_await Wait(0.05);
        t->Mark("sibling-never");
    }(this));
    RunFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"stopping@1"}));
}

TEST_F(RoutineTest, EndedRoutinesLendTheirFramesToTheNextAndTheListsStayBounded) {
    auto child = []() -> Routine { co_await NextFrame(); };
    auto parent = [](decltype(child) c) -> Routine {
        co_await c();
        co_await c();  // a child frame taken on a resume
    };
    host.StartRoutine(parent(child));
    // Each child takes one frame, so the parent is done on frame 2 and the third frame is to
    // spare.
    RunFrames(3);
    const std::size_t kept = platform::routine_detail::FreeFrameCount();
    ASSERT_GT(kept, 0u);
    // The same shapes again: every frame and state comes off the lists and goes back.
    host.StartRoutine(parent(child));
    // While the parent and its child are suspended their frames are in use, so the free count is
    // lower; returning to exactly `kept` below shows that the second run left no extra frames on
    // the lists.
    EXPECT_LT(platform::routine_detail::FreeFrameCount(), kept);
    RunFrames(3);
    EXPECT_EQ(platform::routine_detail::FreeFrameCount(), kept);

    // A burst of thousands at once leaves at most a bounded number behind.
    for (int i = 0; i < 3000; ++i) host.StartRoutine(parent(child));
    RunFrames(3);
    // 3000 parents, each with a child, were alive at once, far more than the 1536 extra frames
    // allowed to stay on the lists.
    EXPECT_LE(platform::routine_detail::FreeFrameCount(), kept + 3 * 512u);
}

TEST_F(RoutineTest, DestroyedOrDeactivatedOwnerEndsItsRoutines) {
    auto& other = engine().CreateObject("other").AddComponent<Host>();
    auto ticking = [](RoutineTest* t, std::string name) -> Routine {
        for (;;) {
            co_await NextFrame();
            t->Mark(name);
        }
    };
    host.StartRoutine(ticking(this, "host"));
    other.StartRoutine(ticking(this, "other"));
    engine().Destroy(&host.gameObject());
    // Deactivating ends the routine before the next frame, so "other" never marks, while the
    // destroyed host still gets frame 1. After that frame the fixture's `host` refers to a
    // destroyed object and must not be used.
    other.gameObject().SetActive(false);
    RunFrames(3);
    // Destruction is carried out at the end of frame 1, after that frame's routines.
    EXPECT_EQ(log, (std::vector<std::string>{"host@1"}));
}

}  // namespace
}  // namespace driftwood::testing
