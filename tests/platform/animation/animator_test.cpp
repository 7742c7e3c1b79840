// Animator: triggers, bools and floats drive transitions; clip events fire once per pass at
// their times, scaled by the playback speed; no game time, no change.
#include "platform/animation/animator.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

namespace driftwood::platform {
namespace {

using testing::EngineFixture;

// The shapes the game uses: a character (idle/walk/hit/dead) and a workshop's production.
std::shared_ptr<AnimatorController> MakeController() {
    // Idle is the hub of this graph: Walk, Hit and Generate are entered from it and lead back to
    // it, Walk can also go to Hit, and Dead can be entered from any state.
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", {"idle", 1.0f, true, {}});
    c->AddState("Walk", {"walk", 0.5f, true, {}});
    c->AddState("Hit", {"hit", 0.5f, false, {}});
    c->AddState("Dead", {"dead", 1.0f, false, {}});
    AnimationClip generate{"generate", 1.0f, false, {}};
    // The events are added out of time order on purpose. The tests expect Start, Spawn, End, so
    // firing must follow the event times and not the order of insertion.
    generate.AddEvent(1.0f, "End").AddEvent(0.0f, "Start").AddEvent(0.5f, "Spawn");
    // The float parameter "speed" multiplies the animator's own speed for this state. A float that
    // was never set reads as 0, so the tests set it before they trigger "generate".
    c->AddState("Generate", generate).speedParameter = "speed";

    // The condition stays true while Dead is already the current state, so the animator has to
    // skip a transition into the state it is in, or the clip would restart.
    c->AddAnyStateTransition("Dead").WhenBool("dead", true);
    c->AddTransition("Dead", "Idle").WhenBool("dead", false);
    c->AddTransition("Idle", "Hit").OnTrigger("hit");
    c->AddTransition("Walk", "Hit").OnTrigger("hit");
    c->AddTransition("Hit", "Idle");  // at the clip's end
    c->AddTransition("Idle", "Walk").WhenFloatAbove("walk", 0.1f);
    c->AddTransition("Walk", "Idle").WhenFloatBelow("walk", 0.1f);
    c->AddTransition("Idle", "Generate").OnTrigger("generate");
    // The exit point coincides with the End event. End has to fire before the state is left,
    // because a state change drops the events still to come.
    c->AddTransition("Generate", "Idle").AtExitTime(1.0f);
    return c;
}

// One animator runs on the engine's clock, and hooks on its three clip events log name and game
// time into fired. Tests set parameters, run frames, then compare the state name and that log.
class AnimatorTest : public EngineFixture {
  protected:
    AnimatorTest() : animator(engine().CreateObject("Workshop").AddComponent<Animator>(MakeController())) {
        for (const char* name : {"Start", "Spawn", "End"})
            hooks.push_back(animator.OnEvent(name, [this, name] {
                // The hook captures name by value, since the loop variable changes while the hook
                // lives on. The pointer stays valid because it refers to a string literal.
                fired.push_back({name, engine().time().time});
            }));
        RunFrames(1);  // Start
    }

    struct Fired {
        std::string name;
        double at;
    };
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& f : fired) out.push_back(f.name);
        return out;
    }

    Animator& animator;
    // Holds the subscriptions open: once they are destroyed, the events no longer reach fired.
    std::vector<Subscription> hooks;
    std::vector<Fired> fired;
};

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionAndTheClipEndsBackInIdle) {
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("hit");
    RunFrames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    EXPECT_FALSE(animator.IsTriggerSet("hit"));
    // The Hit clip lasts 0.5 s. One frame plus 0.45 s stops just short of its end, and 0.1 s more
    // goes past it.
    RunFor(0.45);
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    RunFor(0.1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerWithNoTransitionFromTheStateWaitsUntilOneTakesIt) {
    animator.SetBool("dead", true);
    RunFrames(1);
    // Dead has no transition on "hit", so the trigger stays set through the whole second instead
    // of expiring.
    animator.SetTrigger("hit");
    RunFor(1.0);
    EXPECT_EQ(animator.CurrentStateName(), "Dead");
    EXPECT_TRUE(animator.IsTriggerSet("hit"));

    animator.SetBool("dead", false);
    RunFrames(2);  // Dead -> Idle, then Idle -> Hit on the waiting trigger
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    // Set and reset with no frame between leaves nothing pending. A trigger left over would send
    // Idle straight back to Hit at 0.5 s, and the check at 0.6 s would not find Idle.
    animator.SetTrigger("hit");
    animator.ResetTrigger("hit");
    RunFor(0.6);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, HeldBoolEntersItsStateOnceAndFloatsSwitchBothWays) {
    animator.SetBool("dead", true);
    RunFrames(1);
    ASSERT_EQ(animator.CurrentStateName(), "Dead");
    // The serial tells a re-entered state from one that was never left, which the state name alone
    // cannot show.
    const auto serial = animator.StateSerial();
    RunFor(2.0);
    EXPECT_EQ(animator.StateSerial(), serial) << "an any-state transition must not restart its own state";
    // Dead is a 1 s clip that does not loop, yet after 2 s its normalized time is near 2: the
    // clock keeps counting past the clip's end.
    EXPECT_GT(animator.NormalizedTime(), 1.9f);
    animator.SetBool("dead", false);
    RunFrames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    animator.SetFloat("walk", 0.1f);  // strictly above is needed
    RunFrames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetFloat("walk", 0.8f);
    RunFrames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(animator.GetFloat("walk"), 0.8f);
    animator.SetFloat("walk", 0.0f);
    RunFrames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Reading a parameter nobody has set is allowed and gives false or 0.
    EXPECT_FALSE(animator.GetBool("never set"));
    EXPECT_EQ(animator.GetFloat("never set"), 0.0f);
}

// The production clip is 1 s at rate 1; its events sit at 0, 0.5 and 1.
TEST_F(AnimatorTest, ProductionEventsFireOnceEachAtTheirTimesScaledBySpeed) {
    struct Case {
        float animatorSpeed;
        float speedParameter;
        double clipSeconds;  // game seconds one pass takes
    };
    // The playback rate is the product of both speeds, and a pass takes 1 s divided by it: 1 x 2
    // gives 0.5 s, while 0.5 x 1 and 2 x 0.25 both give 2 s.
    for (Case c :
         {Case{1.0f, 1.0f, 1.0}, Case{1.0f, 2.0f, 0.5}, Case{0.5f, 1.0f, 2.0}, Case{2.0f, 0.25f, 2.0}}) {
        SCOPED_TRACE(::testing::Message()
                     << "speed " << c.animatorSpeed << " parameter " << c.speedParameter);
        // All cases share one animator, so the log is emptied here, and each pass must end in Idle
        // for the next trigger to be taken.
        fired.clear();
        animator.speed = c.animatorSpeed;
        animator.SetFloat("speed", c.speedParameter);
        animator.SetTrigger("generate");
        RunFrames(1);  // takes the transition, the clip's first step
        // The frame that takes the transition also steps the clip, so the clip's zero lies one
        // frame before the current time. Start, at time 0, is therefore logged one frame after
        // this point.
        const double start = engine().time().time - kFrame;
        ASSERT_EQ(animator.CurrentStateName(), "Generate");
        RunFor(c.clipSeconds + 0.25);
        ASSERT_EQ(Names(), (std::vector<std::string>{"Start", "Spawn", "End"}));
        // Each fires in the first frame whose clock reaches its time.
        EXPECT_NEAR(fired[0].at - start, kFrame, 1e-9);
        EXPECT_NEAR(fired[1].at - start, c.clipSeconds * 0.5, kFrame + 1e-6);
        // The tolerance above would also accept an event one frame early. This lower bound rules
        // that out, leaving a delay of at most about one frame.
        EXPECT_GE(fired[1].at - start, c.clipSeconds * 0.5 - 1e-6);
        EXPECT_NEAR(fired[2].at - start, c.clipSeconds, kFrame + 1e-6);
        EXPECT_GE(fired[2].at - start, c.clipSeconds - 1e-6);
        EXPECT_EQ(animator.CurrentStateName(), "Idle");
    }
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerPass) {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip loop{"loop", 1.0f, true, {}};
    loop.AddEvent(0.5f, "Spawn").AddEvent(0.0f, "Start");
    c->AddState("Loop", loop);
    // The hooks were made under the previous controller and must keep working after the swap.
    animator.SetController(c);
    // In 3.2 s passes begin at 0, 1, 2 and 3, giving four Starts. Spawn falls at 0.5, 1.5 and 2.5;
    // the next, at 3.5, is not reached.
    RunFor(3.2);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Start", "Spawn", "Start", "Spawn", "Start", "Spawn", "Start"}));
    // For a looping clip the normalized time counts whole passes too, so it reads 3.2 and not 0.2.
    EXPECT_NEAR(animator.NormalizedTime(), 3.2f, 0.02f);

    // A step longer than a pass still fires every event of every pass.
    fired.clear();
    // Going from 3.2 to 5.2 in one step crosses 3.5, 4, 4.5 and 5, hence Spawn, Start, Spawn,
    // Start.
    animator.Advance(2.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Spawn", "Start", "Spawn", "Start"}));
}

TEST_F(AnimatorTest, NoGameTimeNoChange) {
    animator.SetFloat("speed", 1.0f);
    animator.SetTrigger("generate");
    RunFrames(1);
    RunFor(0.3);
    const float clock = animator.StateTime();
    engine().SetTimeScale(0.0);
    // With time running this would lead to Dead on the next frame. At time scale 0 even the
    // any-state transition must wait.
    animator.SetBool("dead", true);
    RunFrames(120);
    EXPECT_EQ(animator.CurrentStateName(), "Generate");
    EXPECT_FLOAT_EQ(animator.StateTime(), clock);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Start"}));

    engine().SetTimeScale(1.0);
    // Cleared before any frame runs with time moving again, so the production pass can finish
    // undisturbed.
    animator.SetBool("dead", false);
    // 0.3 s before the stop and 0.8 s after it make 1.1 s, enough for the 1 s clip. Start must not
    // fire a second time.
    RunFor(0.8);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Start", "Spawn", "End"}));
}

TEST_F(AnimatorTest, HookThatChangesStateStopsTheOldStatesRemainingEvents) {
    animator.SetFloat("speed", 1.0f);
    // A second subscriber on Start, next to the fixture's logging hook. It must stay in a
    // variable, as dropping the subscription would cancel it.
    Subscription jump = animator.OnEvent("Start", [this] { animator.Play("Walk"); });
    animator.SetTrigger("generate");
    // Called directly so that a single step covers the transition and the event times 0, 0.5 and
    // 1. No further step follows: "walk" is unset and reads 0, which would take Walk back to Idle.
    animator.Advance(1.5f);  // one long step over all three events
    EXPECT_EQ(Names(), (std::vector<std::string>{"Start"}));
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTest, DroppedSubscriptionAndDisabledAnimatorCallNothing) {
    animator.SetFloat("speed", 1.0f);
    hooks.clear();
    animator.SetTrigger("generate");
    // Long enough for the whole production clip, so an empty log means the dropped hooks were
    // skipped, not that the events were still to come.
    RunFor(1.5);
    EXPECT_TRUE(fired.empty());

    animator.SetEnabled(false);
    // Play works on a disabled animator and places it halfway into the clip, but the following
    // second does not move its clock.
    animator.Play("Hit", 0.5f);
    RunFor(1.0);
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    // An unknown state name leaves the current state as it is.
    animator.Play("No such state");
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
}

}  // namespace
}  // namespace driftwood::platform
