// Tween timing and lifetime on the deterministic 1/60 s loop: ends, loops, delays, clocks,
// kills, links, dying targets and callbacks that change the tween list while it is walked.
#include "platform/tweens/tween.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tweens/tween_runner.hpp"
#include "platform/tweens/tweens.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::platform {
namespace {

// Drives tweens through an engine stepped by RunFrames and checks positions, callback counters,
// handle state and the runner's ActiveCount. A test makes its objects, starts tweens through the
// Tweens factories, advances a fixed number of frames and compares. With 60 frames to the second,
// a duration or delay in seconds times 60 gives the frame on which something must happen, so many
// tests stop one frame short of it and then take the last step. Callbacks write to locals captured
// by reference, which therefore have to live until the last RunFrames of the test.
class TweenTest : public testing::EngineFixture {
  protected:
    GameObject& Box(glm::vec3 at = glm::vec3(0.0f)) {
        GameObject& o = engine().CreateObject("box");
        o.transform().SetPosition(at);
        return o;
    }
    float X(GameObject& o) { return o.transform().Position().x; }
};

TEST_F(TweenTest, OneSecondLinearMoveEndsExactlyOnFrameSixtyAndCompletesOnce) {
    GameObject& box = Box();
    int completed = 0;
    int killed = 0;
    Tween t = Tweens::Move(box.transform(), {6.0f, 0.0f, 0.0f}, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; });
    EXPECT_EQ(engine().tweens().ActiveCount(), 1u);

    // Half of the 60 frames gives half of the 6 units. After 59 frames the box is at about 5.9, so
    // the tween must still be running and must not have reported completion.
    RunFrames(30);
    EXPECT_NEAR(X(box), 3.0f, 1e-4f);
    RunFrames(29);
    EXPECT_LT(X(box), 6.0f);
    EXPECT_EQ(completed, 0);
    RunFrames(1);
    // Compared exactly, not with a tolerance: the last step has to write the end value itself,
    // because a sum of sixty 1/60 steps may miss it by rounding.
    EXPECT_EQ(X(box), 6.0f);
    EXPECT_EQ(completed, 1);
    // OnKill runs when a tween ends by itself too, not just after an explicit Kill.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(engine().tweens().ActiveCount(), 0u);

    // A handle to an ended tween is inert.
    t.SetLoops(3).Kill(true);
    t.Complete();
    RunFrames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.Elapsed(), 0.0);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameEndsAsAWaitOfTheSameLengthWould) {
    struct Starter : Component {
        Tween tween;
        std::uint64_t doneFrame = 0;
        void Start() override {
            // With a null setter the tween changes nothing and acts as a plain timer.
            tween = Tweens::Value(engine(), 0.0f, 1.0f, 1.0f, nullptr).OnComplete([this] {
                doneFrame = engine().time().frameCount;
            });
        }
    };
    auto& starter = engine().CreateObject("starter").AddComponent<Starter>();
    RunFrames(70);
    ASSERT_NE(starter.doneFrame, 0u);
    // The frame in which the tween is made does not count towards its length. Made in frame 1, it
    // takes its first step in frame 2 and its sixtieth in frame 61.
    EXPECT_EQ(starter.doneFrame, 1u + 60u);  // started in frame 1
}

// The delay of 0.5 s is 30 frames. The box is moved to x = 4 on the way, and the tween must run
// from there and not from the 0 it saw when it was made.
TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItStarts) {
    GameObject& box = Box();
    int started = 0;
    Tweens::Move(box.transform(), {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5).OnStart([&] {
        ++started;
    });
    RunFrames(10);
    box.transform().SetPosition({4.0f, 0.0f, 0.0f});  // moved by something else during the delay
    RunFrames(19);
    EXPECT_EQ(started, 0);
    // While it waits, the tween must not write to the transform, or it would undo the move to 4.
    EXPECT_EQ(X(box), 4.0f);
    RunFrames(1 + 30);  // delay over on frame 30, then half way
    EXPECT_EQ(started, 1);
    // Half way from 4 to 10 is 7. A start value read at creation would give 5 here.
    EXPECT_NEAR(X(box), 7.0f, 1e-3f);
    RunFrames(30);
    EXPECT_EQ(X(box), 10.0f);
    EXPECT_EQ(started, 1);
}

// Three rounds of 60 frames end on frame 180. Frame 90 is 1.5 s in, so one round is done and x is
// back at half of the second.
TEST_F(TweenTest, RestartLoopsRunEachRoundFromTheStart) {
    GameObject& box = Box();
    int rounds = 0;
    int completed = 0;
    Tweens::MoveX(box.transform(), 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnStepComplete([&] { ++rounds; })
        .OnComplete([&] { ++completed; });
    RunFrames(90);  // half way through round two
    EXPECT_NEAR(X(box), 0.5f, 1e-3f);
    EXPECT_EQ(rounds, 1);
    RunFrames(89);
    EXPECT_EQ(completed, 0);
    RunFrames(1);
    // The last round reports its step as well as the completion, so three rounds give three step
    // callbacks and one OnComplete.
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(X(box), 1.0f);
}

// Each Incremental round starts where the last one ended, so x is 2 after frame 60, 3 after frame
// 90 and 6 after frame 180. The yoyo counts the way back as a round of its own, so its two loops
// end on frame 120 at the start value.
TEST_F(TweenTest, YoyoGoesThereAndBackAndIncrementalKeepsGoing) {
    GameObject& yoyo = Box();
    GameObject& steps = Box();
    Tween y = Tweens::MoveX(yoyo.transform(), 2.0f, 1.0f).SetEase(Ease::OutCubic).SetLoops(2, LoopType::Yoyo);
    Tweens::MoveX(steps.transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    RunFrames(60);
    EXPECT_NEAR(X(yoyo), 2.0f, 1e-4f);
    EXPECT_NEAR(X(steps), 2.0f, 1e-3f);
    RunFrames(30);  // the way back is the way out in reverse: out-cubic at 0.5 is 0.875
    EXPECT_NEAR(X(yoyo), 2.0f * 0.875f, 1e-3f);
    EXPECT_NEAR(X(steps), 3.0f, 1e-3f);
    EXPECT_EQ(y.CompletedLoops(), 1);
    // Passing false leaves finished rounds out: 1.5 s have run in total, but only 0.5 s of the
    // current round.
    EXPECT_NEAR(y.Elapsed(false), 0.5, 1e-6);
    RunFrames(30);
    EXPECT_EQ(X(yoyo), 0.0f);
    EXPECT_FALSE(y.IsActive());
    RunFrames(60);
    EXPECT_EQ(X(steps), 6.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndNeverComplete) {
    GameObject& box = Box();
    int completed = 0;
    int killed = 0;
    int rounds = 0;
    Tween t = Tweens::LocalMoveY(box.transform(), 1.0f, 0.5f)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++rounds; })
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; });
    // Endless loops have no finite length, so code that uses Duration() must be ready for
    // infinity.
    EXPECT_EQ(t.Duration(), std::numeric_limits<double>::infinity());
    RunFrames(600);
    EXPECT_TRUE(t.IsActive());
    // 600 frames are 10 s, which holds 20 rounds of 0.5 s.
    EXPECT_EQ(rounds, 20);
    t.Complete();  // no end to jump to
    EXPECT_TRUE(t.IsActive());
    // Asking for completion on an endless tween still kills it, but OnComplete stays silent
    // because there is no end to reach.
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(engine().tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
    GameObject& game = Box();
    GameObject& real = Box();
    bool called = false;
    Tweens::MoveX(game.transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(real.transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetRealtime();
    // The trailing true puts the call on real time. Its 0.5 s run out on frame 30, while game time
    // is stopped at 0.25 s, so on game time it would not have fired by the check below.
    Tweens::DelayedCall(
        engine(), 0.5, [&] { called = true; }, true);
    RunFrames(15);
    engine().SetTimeScale(0.0);
    RunFrames(30);
    // Both tweens covered 0.25 in the first 15 frames. The 30 frozen frames add nothing to the
    // game one and 0.5 to the real one.
    EXPECT_NEAR(X(game), 0.25f, 1e-3f);
    EXPECT_NEAR(X(real), 0.75f, 1e-3f);
    EXPECT_TRUE(called);
    engine().SetTimeScale(2.0);  // double speed: game time catches up, real time does not
    RunFrames(15);
    // Fifteen frames at double speed are worth 30, so 0.25 grows to 0.75. The real-time tween
    // reaches its sixtieth frame and ends.
    EXPECT_NEAR(X(game), 0.75f, 1e-3f);
    EXPECT_EQ(X(real), 1.0f);
}

TEST_F(TweenTest, DelayedCallsRunOnceOnTheFrameTheirTimeIsUp) {
    std::vector<std::uint64_t> frames;
    auto note = [&] { frames.push_back(engine().time().frameCount); };
    // A zero delay does not call back on the spot; it waits for the next step, which is frame 1.
    Tweens::DelayedCall(engine(), 0.0, note);
    Tweens::DelayedCall(engine(), 1.0, note);
    Tween cancelled = Tweens::DelayedCall(engine(), 0.5, note);
    RunFrames(10);
    cancelled.Kill();
    RunFrames(60);
    // These calls are made before the first frame, so frame 1 counts and one second ends on frame
    // 60. The cancelled call would have added a 30 between the two.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 60}));
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    GameObject& stopped = Box();
    GameObject& finished = Box();
    int completed = 0;
    Tween a =
        Tweens::MoveX(stopped.transform(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // The two callbacks add different amounts, so the total shows which of them ran: 10 means b
    // alone, 11 would mean both.
    Tween b = Tweens::MoveX(finished.transform(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        completed += 10;
    });
    RunFrames(30);
    a.Kill();
    b.Kill(true);
    EXPECT_NEAR(X(stopped), 0.5f, 1e-3f);
    EXPECT_EQ(X(finished), 1.0f);
    EXPECT_EQ(completed, 10);
    RunFrames(60);
    EXPECT_NEAR(X(stopped), 0.5f, 1e-3f);
    EXPECT_EQ(completed, 10);
}

// The delay is 120 frames and only 5 have passed. Complete() must go through the start first, so
// OnStart runs once, and then put the box at the end value at once, with no further frame.
TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsItFromWhereTheTargetIsNow) {
    GameObject& box = Box({3.0f, 0.0f, 0.0f});
    int started = 0;
    Tween t = Tweens::MoveX(box.transform(), 5.0f, 1.0f).SetDelay(2.0).OnStart([&] { ++started; });
    RunFrames(5);
    t.Complete();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(X(box), 5.0f);
}

TEST_F(TweenTest, PauseHoldsTheTweenWherePlayResumesIt) {
    GameObject& box = Box();
    Tween t = Tweens::MoveX(box.transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    RunFrames(30);
    EXPECT_NEAR(X(box), 0.5f, 1e-3f);
    t.Play();
    // Paused frames are not counted. 30 of 60 were done before the pause, so 29 more leave the
    // tween alive and the next one ends it.
    RunFrames(29);
    EXPECT_TRUE(t.IsActive());
    RunFrames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(X(box), 1.0f);
}

TEST_F(TweenTest, ALinkedTweenDiesWithItsObjectWithoutCompleting) {
    GameObject& owner = Box();
    int completed = 0;
    int killed = 0;
    std::uint64_t killFrame = 0;
    // A value tween has no scene object of its own, so the link is the one thing that ties its
    // life to owner.
    Tween t = Tweens::Value(engine(), 0.0f, 1.0f, 1.0f, [](float) {})
                  .SetLink(owner)
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] {
                      ++killed;
                      killFrame = engine().time().frameCount;
                  });
    RunFrames(10);
    // The tween is still alive after Destroy returns; it is the next frame, number 11, that
    // removes the object and kills the tween.
    engine().Destroy(&owner);
    RunFrames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(killFrame, 11u);  // in the destroying frame, not the next
    RunFrames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(engine().tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenWhoseTargetDiesEndsQuietly) {
    GameObject& box = Box();
    GameObject& child = engine().CreateObject("child", &box.transform());
    int completed = 0;
    int killed = 0;
    Tween moving = Tweens::Move(child.transform(), {1.0f, 1.0f, 1.0f}, 1.0f).OnComplete([&] { ++completed; });
    // This one would wait 300 frames before touching its target, so it has to be ended while still
    // in its delay.
    Tween waiting = Tweens::Scale(child.transform(), 2.0f, 1.0f).SetDelay(5.0).OnKill([&] { ++killed; });
    RunFrames(10);
    engine().Destroy(&box);  // the child goes with its parent
    // 80 frames in all is past the 60 the move needs, so a move that ran on would have shown up in
    // completed.
    RunFrames(70);
    EXPECT_FALSE(moving.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(engine().tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingByObjectEndsItsTweensAndLinkedOnes) {
    GameObject& box = Box();
    GameObject& other = Box();
    int completed = 0;
    Tweens::MoveX(box.transform(), 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Scale(box.transform(), 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::DelayedCall(engine(), 1.0, [&] { ++completed; }).SetLink(box);
    Tween unrelated = Tweens::MoveX(other.transform(), 1.0f, 1.0f);
    RunFrames(5);
    // The count covers two tweens on the object's transform and one that is merely linked to it.
    // Passing true completes them first, hence the three callbacks and the box at its end value.
    EXPECT_EQ(Tweens::Kill(box, true), 3u);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(X(box), 1.0f);
    EXPECT_TRUE(unrelated.IsActive());
    EXPECT_EQ(engine().tweens().ActiveCount(), 1u);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheStep) {
    GameObject& box = Box();
    std::vector<std::string> log;
    // Both handles are declared empty before any tween is made, because the callbacks capture them
    // by reference and need them to exist before they are assigned.
    Tween later;
    Tween self;
    // The first kills a tween further down the list and starts a new one in the same step.
    Tweens::Value(engine(), 0.0f, 1.0f, 0.5f, nullptr).SetEase(Ease::Linear).OnComplete([&] {
        log.push_back("first done");
        later.Kill();
        Tweens::MoveX(box.transform(), 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("next done");
        });
    });
    self = Tweens::Value(engine(), 0.0f, 1.0f, 1.0f, nullptr).OnUpdate([&] {
        log.push_back("self update");
        self.Kill();  // killing itself from its own callback
    });
    later = Tweens::Value(engine(), 0.0f, 1.0f, 0.5f, nullptr).OnUpdate([&] {
        // Logs on frame 30 alone, the frame in which the first tween kills this one. A walk that
        // still stepped the killed tween would leave this line in the log.
        if (engine().time().frameCount == 30) log.push_back("later moved after kill");
    });
    RunFrames(30);
    // "self update" appears once, from frame 1, because the tween killed itself there. "first
    // done" follows on frame 30.
    EXPECT_EQ(log, (std::vector<std::string>{"self update", "first done"}));
    EXPECT_EQ(X(box), 0.0f);  // the new tween waits for the next frame
    RunFrames(30);
    EXPECT_EQ(log.back(), "next done");
    EXPECT_EQ(X(box), 1.0f);
    EXPECT_EQ(engine().tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletingATweenFromItsOwnCallbacksEndsItOnce) {
    int completed = 0;
    int killed = 0;
    // Declared ahead of the assignment so that the callbacks can refer to the tween they belong
    // to.
    Tween t;
    // The callbacks re-enter the tween: the first update asks for completion, and the completion
    // asks for a kill that would complete again. Both counters must still end at one.
    t = Tweens::Value(engine(), 0.0f, 1.0f, 1.0f, nullptr)
            .OnUpdate([&] { t.Complete(); })
            .OnComplete([&] {
                ++completed;
                t.Kill(true);
            })
            .OnKill([&] { ++killed; });
    RunFrames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ACallbackThatDestroysItsTargetOutrightIsSafe) {
    GameObject& box = Box();
    int updates = 0;
    Tweens::MoveX(box.transform(), 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        // The target goes away while its own tween is in the middle of a step and a second tween
        // on the same transform is still listed. Both have to leave the list without another
        // update, and the test reads just the counter and the runner afterwards, not box.
        engine().DestroySceneObjects();
    });
    Tweens::Scale(box.transform(), 3.0f, 1.0f);
    RunFrames(5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(engine().tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, HandlesOutliveTheEngine) {
    Tween t = Tweens::DelayedCall(engine(), 5.0, [] {});
    // The handle is kept across the engine it was made on. It must answer that it is inactive and
    // take a Kill without reaching into the old runner.
    RestartEngine();
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
}

}  // namespace
}  // namespace driftwood::platform
