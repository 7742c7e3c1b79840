// Sequences: placement on the timeline, start values read when reached, callbacks in time
// order, loops that replay callbacks, and ending with their target.
#include "platform/tweens/sequence.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tweens/tween_runner.hpp"
#include "platform/tweens/tweens.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::platform {
namespace {

// The box is made anew for each test and starts at x 0. Times turn into frames at 60 a second
// here, so RunFrames(30) covers 0.5 s of the timeline.
class SequenceTest : public testing::EngineFixture {
  protected:
    GameObject& box = engine().CreateObject("box");
    Transform& t = box.transform();
    float X() const { return t.Position().x; }
    std::uint64_t Frame() { return engine().time().frameCount; }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackLandWhereTheyShould) {
    std::vector<std::string> log;
    int completed = 0;
    Sequence s = Tweens::NewSequence(engine());
    s.Append(Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25)
        .AppendCallback([&] { log.push_back("callback@" + std::to_string(Frame())); })
        .Append(Tweens::MoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear).OnStart([&] {
            log.push_back("back@" + std::to_string(Frame()));
        }));
    s.OnComplete([&] { ++completed; });
    // Move and scale share 0 to 0.5, the pause runs to 0.75, where the callback sits and the
    // second move begins, and that ends at 1.25. Join adds no length here.
    EXPECT_EQ(s.Duration(), 1.25);
    // Tweens placed in a sequence are driven by it and no longer counted on their own.
    EXPECT_EQ(engine().tweens().ActiveCount(), 1u);

    RunFrames(15);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    EXPECT_NEAR(t.LocalScale().y, 1.5f, 1e-3f);
    RunFrames(15);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
    RunFrames(30);  // the second move starts from where the first left it
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    RunFrames(15);
    EXPECT_EQ(X(), 0.0f);
    // 0.75 s is frame 45. Callback and second move fall on the same instant, and the one appended
    // first must run first.
    EXPECT_EQ(log, (std::vector<std::string>{"callback@45", "back@45"}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(engine().tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, ScalePulseGoesToThePeakAndSettlesAtRest) {
    t.SetLocalScale(glm::vec3(1.1f));  // caught mid-way by an earlier pulse
    // The peak and the rest are absolute scales: from 1.1 the pulse rises to 1.2 in 9 frames and
    // falls to 1.0 in 9 more, not back to the 1.1 it found.
    Sequence pulse = Tweens::ScalePulse(t, glm::vec3(1.2f), glm::vec3(1.0f), 0.15f, 0.15f);
    RunFrames(9);
    EXPECT_NEAR(t.LocalScale().x, 1.2f, 1e-5f);
    RunFrames(9);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimelineAndItsCallbacks) {
    int calls = 0;
    int completed = 0;
    Sequence s = Tweens::NewSequence(engine());
    s.Append(Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    s.SetLoops(3).OnComplete([&] { ++completed; });
    RunFrames(30);
    EXPECT_EQ(calls, 1);
    RunFrames(15);  // the second round started again from the first round's start value
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    RunFrames(45);
    // Rounds end at frames 30, 60 and 90, each with one callback, while OnComplete waits for the
    // last.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(X(), 1.0f);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    int calls = 0;
    Sequence s = Tweens::NewSequence(engine());
    s.Append(Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    s.SetLoops(2, LoopType::Yoyo);
    // Frame 45 is 15 frames into the way back, halfway from 1 to 0.
    RunFrames(45);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    RunFrames(15);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(calls, 1);  // callbacks run going forward only
}

TEST_F(SequenceTest, KillingASequenceEndsTheTweensInItAndItDiesWithItsTarget) {
    int killed = 0;
    Tween move = Tweens::MoveX(t, 1.0f, 1.0f).OnKill([&] { ++killed; });
    Sequence s = Tweens::NewSequence(engine());
    s.Append(move).OnKill([&] { ++killed; });
    RunFrames(10);
    s.Kill();
    // Both callbacks share the counter: one for the tween inside, one for the sequence.
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(move.IsActive());

    Sequence pulse = Tweens::ScalePulse(t, glm::vec3(2.0f), glm::vec3(1.0f), 0.5f, 0.5f);
    RunFrames(10);
    engine().Destroy(&box);
    // The sequence must notice by the next frame that its target is gone, so one more is run
    // before looking.
    RunFrames(1);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(engine().tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, OnlyFreshTweensGoIn) {
    Tween running = Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(1);
    Sequence s = Tweens::NewSequence(engine());
    Tween fresh = Tweens::Scale(t, 2.0f, 1.0f);
    // The running tween has already played a frame and is turned away; the fresh one is taken and
    // from then on belongs to s, so other gets nothing.
    s.Append(running).Append(fresh);
    Sequence other = Tweens::NewSequence(engine());
    other.Append(fresh);  // already taken
    EXPECT_EQ(s.Duration(), 1.0);
    EXPECT_EQ(other.Duration(), 0.0);
    EXPECT_EQ(engine().tweens().ActiveCount(), 3u);  // running, s, other
    // With the frame run at the start this makes 60, the full second of the move.
    RunFrames(59);
    EXPECT_EQ(X(), 1.0f);  // the running tween went on by itself
}

TEST_F(SequenceTest, RealTimeSequenceRunsWhileGameTimeIsFrozen) {
    bool done = false;
    Sequence s = Tweens::NewSequence(engine());
    s.AppendInterval(0.5).AppendCallback([&] { done = true; });
    s.SetRealtime();
    engine().SetTimeScale(0.0);
    // With the scale at 0, game time stands still; 30 frames of real time make up the 0.5 s pause.
    RunFrames(30);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace driftwood::platform
