// Combat on the deterministic loop: two fighters facing each other, the attack rhythm, misses,
// the nearest-dead rule, death order, the health refill, the target marker and the health bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/combat/attack_controller.hpp"
#include "battle/combat/death_controller.hpp"
#include "battle/combat/fighter_stats.hpp"
#include "battle/combat/health_bar_controller.hpp"
#include "battle/combat/health_controller.hpp"
#include "battle/combat/target_pointer.hpp"
#include "platform/animation/animator.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/slider.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::battle {
namespace {

using platform::GameObject;

// Two fighters are placed within reach, one or both attack loops are started, the headless loop is
// stepped by fixed spans of seconds, and the results are read from health values, the shared hit
// list and each component's state. MakeFighter ties the health, death and attack components to the
// numbers in one FighterStats, so a strike or a direct Set reaches them together. The pointers in
// this struct do not own anything: the engine owns the objects, and the pointers go stale once a
// fighter is destroyed.
struct Fighter {
    GameObject* object = nullptr;
    FighterStats* stats = nullptr;
    HealthController* health = nullptr;
    DeathController* death = nullptr;
    AttackController* attack = nullptr;
};

class CombatTest : public driftwood::testing::EngineFixture {
  protected:
    // The objects go in the destructor body, while _hits still exists, because each attack
    // controller holds a pointer to that channel. Members are destroyed only after the body has
    // run.
    ~CombatTest() override { engine().DestroyAllObjects(); }

    // A fighter of side `tag` that attacks `targetTag`: 1 s wind-up, 1 s recovery, range 2.
    Fighter MakeFighter(const std::string& name, const std::string& tag, const std::string& targetTag,
                        glm::vec3 at, int health = 100, int damage = 10) {
        Fighter f;
        f.object = &engine().CreateObject(name);
        f.object->tag = tag;
        f.object->transform().SetPosition(at);
        auto& body = f.object->AddComponent<platform::Rigidbody>();
        body.drag = 50.0f;
        // With a radius of 0.3 two fighters touch when their centres are 0.6 apart. The tests keep
        // them at least 0.7 apart, so contact does not push them out of place.
        f.object->AddComponent<platform::SphereCollider>(0.3f);
        f.stats = &f.object->AddComponent<FighterStats>();
        f.stats->healthPool.Set(health);
        f.stats->health.Set(health);
        f.stats->damage.Set(damage);
        f.health = &f.object->AddComponent<HealthController>();
        // Of refers to the live value instead of a fixed number. Setting stats->health in a test
        // is therefore seen by the refill, the death check and the attack loop.
        f.health->health = platform::IntRef::Of(f.stats->health);
        f.health->healthPool = platform::IntRef::Of(f.stats->healthPool);
        // A wait of 100 s keeps the refill out of the other tests, the longest of which runs 8 s.
        // The refill test replaces this value.
        f.health->recoverDelay = platform::IntRef::Constant(100);
        f.death = &f.object->AddComponent<DeathController>();
        f.death->health = platform::IntRef::Of(f.stats->health);
        f.attack = &f.object->AddComponent<AttackController>();
        f.attack->targetTag = targetTag;
        f.attack->attackDetectionRange = platform::FloatRef::Constant(2.0f);
        f.attack->attackDelay = platform::FloatRef::Constant(1.0f);
        f.attack->attackRecoverDelay = platform::FloatRef::Constant(1.0f);
        f.attack->damage = platform::IntRef::Of(f.stats->damage);
        f.attack->health = platform::IntRef::Of(f.stats->health);
        f.attack->hitEvent = &_hits;
        Fighter copy = f;
        // The attack controller is captured as a Ref and tested before use, so a death raised
        // after that component is gone does nothing.
        f.death->Wire([attack = platform::Ref<AttackController>(f.attack)](GameObject*) {
            if (attack) attack->OnDeath();
        });
        return copy;
    }

    void SetUp() override {
        _hitSub = _hits.Register([this](GameObject* struck) { hits.push_back(struck); });
    }

    // Declared before _hitSub, so the subscription is destroyed before the channel it belongs to.
    ObjectChannel _hits;
    platform::Subscription _hitSub;
    std::vector<GameObject*> hits;
};

// Strikes fall at about 1.5, 4.0 and 6.5 s, and the next would come at 9.0 s, after the 8 s run.
// Three hits of 10 leave 70 health.
TEST_F(CombatTest, AStandingTargetIsStruckOnTheRhythm) {
    Fighter a = MakeFighter("A", "Player", "Enemy", {0, 0, 0});
    Fighter b = MakeFighter("B", "Enemy", "Nobody", {1, 0, 0});
    RunFrames(2);
    std::vector<double> landed;
    // The callback writes to landed by reference. sub is declared later and so is destroyed first,
    // which keeps the callback from outliving the list.
    auto sub = b.stats->health.OnChanged([&](const int&) { landed.push_back(engine().time().time); });
    const double start = engine().time().time;
    a.attack->StartAttackProgress();
    RunFor(8.0);

    // First strike at 0.5 + delay, then every delay + recover + 0.5.
    ASSERT_GE(landed.size(), 3u);
    EXPECT_NEAR(landed[0] - start, 1.5, 0.05);
    EXPECT_NEAR(landed[1] - landed[0], 2.5, 0.05);
    EXPECT_NEAR(landed[2] - landed[1], 2.5, 0.05);
    EXPECT_EQ(b.stats->health.Value(), 100 - 10 * static_cast<int>(landed.size()));
    ASSERT_EQ(hits.size(), landed.size());
    EXPECT_EQ(hits.front(), b.object);
    // The marker target is the struck fighter's health component.
    EXPECT_EQ(a.attack->Target(), &b.health->transform());
}

// The search at 0.5 s opens attack mode, the strike lands at 1.5 s and recovery ends at 2.5 s. The
// samples at 0.4, 0.6, 2.1 and 2.6 s sit on both sides of those edges.
TEST_F(CombatTest, AttackModeSpansWindUpAndRecoveryAndFocusFollowsIt) {
    Fighter a = MakeFighter("A", "Player", "Enemy", {0, 0, 0});
    MakeFighter("B", "Enemy", "Nobody", {1, 0, 0});
    RunFrames(2);
    a.attack->StartAttackProgress();
    RunFor(0.4);
    EXPECT_FALSE(a.attack->AttackMode);
    RunFor(0.2);  // 0.6 s: wind-up
    EXPECT_TRUE(a.attack->AttackMode);
    RunFor(1.5);  // 2.1 s: recovery after the strike at 1.5 s
    EXPECT_TRUE(a.attack->AttackMode);
    RunFor(0.5);  // 2.6 s: the pause after recovery
    EXPECT_FALSE(a.attack->AttackMode);
    a.attack->StopProgress();
    const int before = static_cast<int>(hits.size());
    // Left running, the loop would strike again at about 4.0 and 6.5 s, both within these five
    // seconds, so an unchanged count shows that it stopped.
    RunFor(5.0);
    EXPECT_EQ(static_cast<int>(hits.size()), before);
}

TEST_F(CombatTest, TargetWalkingOutOfReachDuringTheWindUpIsMissed) {
    Fighter a = MakeFighter("A", "Player", "Enemy", {0, 0, 0});
    Fighter b = MakeFighter("B", "Enemy", "Nobody", {1, 0, 0});
    RunFrames(2);
    a.attack->StartAttackProgress();
    RunFor(0.7);
    ASSERT_TRUE(a.attack->AttackMode);
    // The target was already chosen at 0.5 s, so this move tests the distance check made at the
    // strike. The limit is 2 + 2 = 4, and 4.5 lies past it.
    b.object->transform().SetPosition({4.5f, 0, 0});  // beyond range + 2
    RunFor(1.0);                                      // the strike instant has passed
    EXPECT_EQ(b.stats->health.Value(), 100);
    EXPECT_TRUE(hits.empty());
    // The recovery is still spent before the next search.
    EXPECT_TRUE(a.attack->AttackMode);
    RunFor(1.0);
    EXPECT_FALSE(a.attack->AttackMode);
    // Out of the search radius: the target is dropped at the next search.
    RunFor(1.0);
    EXPECT_EQ(a.attack->Target(), nullptr);
}

// Both enemies are inside the range of 2, but the dead one at 0.8 is nearer than the living one at
// 1.5. The search settles on the nearest and does not fall back to the next.
TEST_F(CombatTest, ANearestDeadFighterBlocksTheStrikeEvenWithALivingOneBehind) {
    Fighter a = MakeFighter("A", "Player", "Enemy", {0, 0, 0});
    Fighter dead = MakeFighter("Dead", "Enemy", "Nobody", {0.8f, 0, 0});
    Fighter alive = MakeFighter("Alive", "Enemy", "Nobody", {1.5f, 0, 0});
    RunFrames(2);
    dead.stats->health.Set(0);
    a.attack->StartAttackProgress();
    RunFor(4.0);
    EXPECT_EQ(alive.stats->health.Value(), 100);
    // In the normal rhythm 4 s falls inside the second attack, which spans 3.0 to 5.0 s, so false
    // means no attack was begun.
    EXPECT_FALSE(a.attack->AttackMode);
}

TEST_F(CombatTest, AnAttackerDyingInTheWindUpDealsNothingAndStopsSearching) {
    Fighter a = MakeFighter("A", "Player", "Enemy", {0, 0, 0});
    Fighter b = MakeFighter("B", "Enemy", "Nobody", {1, 0, 0});
    RunFrames(2);
    // No death listener: the loop itself must leave attack mode and not search while dead.
    a.death->OnDeath = {};
    a.attack->StartAttackProgress();
    RunFor(0.7);
    ASSERT_TRUE(a.attack->AttackMode);
    a.stats->health.Set(0);
    RunFor(0.9);  // past the strike instant
    // At 1.6 s a living attacker would be in recovery with the mode still on. False shows that
    // dying in the wind-up skips the recovery too.
    EXPECT_FALSE(a.attack->AttackMode);
    RunFor(5.0);
    EXPECT_EQ(b.stats->health.Value(), 100);
}

TEST_F(CombatTest, DeathFiresOnEveryValueAtOrBelowZeroAndStopsTheLoop) {
    Fighter a = MakeFighter("A", "Player", "Enemy", {0, 0, 0}, 100, 5);
    // B keeps the default damage of 10, so a single strike by it would leave A at 90 and fail the
    // later check for 100.
    Fighter b = MakeFighter("B", "Enemy", "Player", {1, 0, 0}, 3);
    auto& animator = b.object->AddComponent<platform::Animator>();
    b.death->animator = &animator;
    std::vector<int> deaths;
    auto sub = b.death->OnDeath.Connect([&](GameObject* dead) {
        EXPECT_EQ(dead, b.object);
        deaths.push_back(b.stats->health.Value());
    });
    RunFrames(2);
    // Started first, A strikes first in the shared frame: B dies before its own strike.
    a.attack->StartAttackProgress();
    b.attack->StartAttackProgress();
    RunFor(2.0);
    // 3 health, 5 damage: nothing clamps the value.
    ASSERT_EQ(deaths, std::vector<int>{-2});
    EXPECT_TRUE(animator.GetBool("dead"));
    // Its own loop was stopped by the death listener at once.
    EXPECT_FALSE(b.attack->AttackMode);
    RunFor(5.0);
    EXPECT_EQ(a.stats->health.Value(), 100);
    // A dead target is never struck again.
    EXPECT_EQ(hits.size(), 1u);
    // Death is not latched: another value at or below zero notifies again, even though B is
    // already dead. Listeners must cope with repeated calls.
    b.stats->health.Set(-7);
    EXPECT_EQ(deaths.size(), 2u);
}

// The second hit at 1.5 s moves the refill from 2.0 to 3.5 s. The checks at 3.4 and 3.6 s catch it
// on either side, and the value jumps from 40 straight to the pool of 100.
TEST_F(CombatTest, HealthRefillsInOneStepAfterTheLastHit) {
    Fighter f = MakeFighter("F", "Player", "Enemy", {0, 0, 0});
    f.health->recoverDelay = platform::IntRef::Constant(2);
    RunFrames(2);
    f.stats->health.Set(60);
    RunFor(1.5);
    f.stats->health.Set(40);  // restarts the wait
    RunFor(1.9);
    EXPECT_EQ(f.stats->health.Value(), 40);
    RunFor(0.2);
    EXPECT_EQ(f.stats->health.Value(), 100);

    // With no delay the refill still comes from the running loop, so frames must pass before it
    // shows.
    f.health->recoverDelay = platform::IntRef::Constant(0);
    f.stats->health.Set(10);
    RunFrames(2);
    EXPECT_EQ(f.stats->health.Value(), 100);
}

TEST_F(CombatTest, TheMarkerStaysOnTheStruckFighterUntilASearchFindsNobody) {
    Fighter a = MakeFighter("A", "Player", "Enemy", {0, 0, 0});
    Fighter b = MakeFighter("B", "Enemy", "Nobody", {1, 0, 0});
    GameObject& marker = engine().CreateObject("Marker");
    GameObject& arrow = engine().CreateObject("Arrow", &marker.transform());
    auto& pointer = marker.AddComponent<TargetPointer>();
    pointer.attackController = a.attack;
    pointer.pointer = &arrow;
    RunFrames(2);
    EXPECT_FALSE(arrow.activeSelf());
    a.attack->StartAttackProgress();
    RunFor(2.0);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_NEAR(marker.transform().Position().x, b.health->transform().Position().x, 1e-4);
    engine().Destroy(b.object);
    // The victim is destroyed at 2 s, during recovery. The next search comes at about 3.0 s, so
    // this wait covers it and the arrow has turned off by the end.
    RunFor(3.0);
    EXPECT_FALSE(arrow.activeSelf());
}

TEST_F(CombatTest, HealthBarFillsFollowHealthAndItsAlphaFollowsTheBattle) {
    Fighter f = MakeFighter("F", "Player", "Enemy", {0, 0, 0}, 10);
    platform::SharedBool battle{"isBattleMode", false};
    platform::SignalChannel started, ended;
    GameObject& barObject = engine().CreateObject("Bar");
    // A Ref turns false when its object is destroyed, which a plain reference cannot show. The
    // last checks depend on it.
    platform::Ref<GameObject> barRef = &barObject;
    auto& group = barObject.AddComponent<platform::CanvasGroup>();
    auto& front = engine().CreateObject("Front", &barObject.transform()).AddComponent<platform::Slider>();
    auto& back = engine().CreateObject("Back", &barObject.transform()).AddComponent<platform::Slider>();
    auto& bar = barObject.AddComponent<HealthBarController>();
    bar.frontSlider = &front;
    bar.backSlider = &back;
    bar.canvasGroup = &group;
    bar.isBattleMode = &battle;
    bar.battleStartedEvent = &started;
    bar.battleEndEvent = &ended;
    bar.Follow(*f.object);
    RunFrames(1);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);

    // The flag is set before the event is raised, so a listener that reads it finds the new mode.
    battle.Set(true);
    started.Raise();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    f.stats->health.Set(7);
    // The front fill follows at once, 7 / 10 = 0.7. The back fill trails: still full after 0.15 s,
    // and level with the front by 0.75 s.
    EXPECT_FLOAT_EQ(front.value(), 0.7f);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(back.value(), 1.0f);
    RunFor(0.6);
    EXPECT_NEAR(back.value(), 0.7f, 1e-4);

    battle.Set(false);
    ended.Raise();
    // The bar stays fully visible for at least 0.9 s after the battle ends and has faded out by
    // 1.6 s.
    RunFor(0.9);
    EXPECT_NEAR(group.alpha, 1.0f, 1e-4);
    RunFor(0.7);
    EXPECT_NEAR(group.alpha, 0.0f, 1e-4);

    // A new battle shows the bar again. Without it alpha would already be 0 and the check after
    // the killing blow would prove nothing.
    battle.Set(true);
    started.Raise();
    f.stats->health.Set(0);  // exactly 0 hides at once; the death removes the bar 2 s later
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    RunFor(1.9);
    EXPECT_TRUE(barRef);
    RunFor(0.2);
    EXPECT_FALSE(barRef);
}

}  // namespace
}  // namespace driftwood::battle
