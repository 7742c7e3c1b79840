// What a battle shows on the whole raft scene: the strip of both sides, the decided moment, the
// call to the treasure with its trail, the hit flash on either side, the treasure count that goes
// with its pile, and the sparkles over a slot that opens.
#include <gtest/gtest.h>

#include "battle/battle_status_view.hpp"
#include "battle/combat/health_controller.hpp"
#include "battle/crew_mesh_controller.hpp"
#include "battle/treasure_count_view.hpp"
#include "battle_test_support.hpp"
#include "core/bot_crew_data.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "stacks/free_stack_controller.hpp"

namespace driftwood::battle::testing {
namespace {

using Moment = BattleStatusView::Moment;

// Plays battles on the loaded raft scene and reads what the status view, fighters and slots show
// after each step. The fixture finds the view once the scene exists, and its helpers bring a
// battle to its fight, hire a crew member and read alphas, materials and trail dots. Tests then
// change health or raise a signal, run frames so the views can react, and check the outcome.
// Hiring has to come before the battle where the fight must go on, because a player aboard with no
// hired crew loses at the first decision.
class BattleViewsTest : public RaftBattleFixture {
  protected:
    void SetUp() override {
        LoadRaft();
        UseVariant(0);
        view = engine().FindObjectOfType<BattleStatusView>();
        ASSERT_NE(view, nullptr);
    }
    void StartAndFight(int mapIndex) {
        flow->StartBattle(mapIndex);
        // The six-second limit leaves room for the 4.0 s approach; the wait ends as soon as the
        // first enemy listens.
        ASSERT_TRUE(RunUntil([&] { return !enemies().empty() && enemies().front()->IsListening(); }, 6.0));
    }
    characters::CrewController& HireOne() {
        auto* record = data->CreateCrewData();
        EXPECT_NE(record, nullptr);
        // The record exists at once, but its view is read only after two frames have given the
        // scene time to make the body.
        RunFrames(2);
        return *data->crew.list.back()->crewData.view;
    }
    static float Alpha(const platform::Ref<platform::CanvasGroup>& group) {
        // A missing group gives -1, which matches neither the hidden 0 nor the shown 1, so it
        // fails both kinds of check.
        return group ? group->alpha : -1.0f;
    }
    static bool Flashing(const platform::GameObject& fighter) {
        const auto* flash = fighter.GetComponent<CrewMeshController>();
        // One renderer wearing the hit material is enough; a fighter without the flash component
        // counts as not flashing.
        for (const auto* r : fighter.GetComponentsInChildren<platform::MeshRenderer>())
            if (flash && r->material == flash->hitMaterial) return true;
        return false;
    }
    int TrailShown() const {
        int n = 0;
        for (const auto& dot : view->trail) n += dot && dot->activeSelf() ? 1 : 0;
        return n;
    }

    BattleStatusView* view = nullptr;
};

TEST_F(BattleViewsTest, TheStripSetsOurSideAgainstTheirsUntilTheFightIsDecided) {
    EXPECT_EQ(Alpha(view->stripGroup), 0.0f) << "no battle, no strip";
    // Keeps the fight undecided; without a hired member the strip would give way to a defeat.
    HireOne();
    StartAndFight(1);
    RunFrames(1);
    EXPECT_EQ(view->moment(), Moment::Fighting);
    EXPECT_EQ(Alpha(view->stripGroup), 1.0f);
    EXPECT_EQ(view->ourCount->text, "2") << "the player and the hired one";
    EXPECT_EQ(view->theirCount->text, std::to_string(enemies().size()));
    // One bar per side: a hurt enemy lowers theirs only.
    auto* hurt = enemies().front();
    const int pool = hurt->healthController->healthPool.Value();
    // Halving one enemy's health moves the side's sum: two enemies with pools of 100 would stand
    // at 150 of 200, a bar at 0.75.
    hurt->GetComponent<FighterStats>()->health.Set(pool / 2);
    RunFrames(1);
    const BattleStatusView::Side theirs = view->Theirs();
    EXPECT_LT(theirs.health, theirs.pool);
    EXPECT_NEAR(view->theirBar->value(), static_cast<float>(theirs.health) / theirs.pool, 1e-4f);
    EXPECT_NEAR(view->ourBar->value(), 1.0f, 1e-4f);
}

TEST_F(BattleViewsTest, AWinShowsItsMomentThenCallsOutTheTreasureWithATrailToIt) {
    StartAndFight(1);
    // Taken before the win, since collecting empties this list.
    const int coins = static_cast<int>(raft()->data->treasure.itemData.size());
    ASSERT_GT(coins, 0);
    // No frame runs between the fight's start and the kills, so the next decision finds no enemy
    // left, and that win outranks the loss for having no crew aboard.
    for (auto* enemy : enemies()) Kill(*enemy);
    RunFrames(2);
    EXPECT_EQ(view->moment(), Moment::Victory);
    EXPECT_EQ(view->resultTitle->text, "VICTORY!");
    EXPECT_EQ(Alpha(view->stripGroup), 0.0f);
    RunFor(0.5);
    EXPECT_EQ(Alpha(view->resultGroup), 1.0f);
    // Together with the half second above this passes the end of the result display, so the call
    // to the treasure must have replaced it.
    RunFor(view->resultSeconds);
    EXPECT_EQ(view->moment(), Moment::Treasure);
    EXPECT_EQ(Alpha(view->resultGroup), 0.0f);
    EXPECT_EQ(Alpha(view->treasureGroup), 1.0f);
    EXPECT_EQ(view->treasureCount->text, std::to_string(coins));
    // The trail runs from the player toward the pile, and stops short of it.
    ASSERT_GT(TrailShown(), 2);
    const glm::vec3 pile = raft()->treasureStack->transform().Position();
    const glm::vec3 player = Player().transform().Position();
    for (const auto& dot : view->trail) {
        if (!dot || !dot->activeSelf()) continue;
        const glm::vec3 at = dot->transform().Position();
        // Both limits matter: a dot behind the player would be farther from the pile than he is,
        // and one within 0.9 units would lie on the pile itself.
        EXPECT_LT(glm::distance(at, pile), glm::distance(player, pile));
        EXPECT_GT(glm::distance(at, pile), 0.9f);
    }
    // Taken: the call and the trail go, and so does the pile's count over the raft.
    Player().transform().SetPosition(pile);
    // Coins are collected over time, so this waits for the list to empty instead of counting
    // frames.
    ASSERT_TRUE(RunUntil([&] { return raft()->data->treasure.itemData.empty(); }, 20.0));
    RunFor(0.6);
    EXPECT_EQ(Alpha(view->treasureGroup), 0.0f);
    EXPECT_EQ(TrailShown(), 0);
    auto* count = raft()->treasureStack->GetComponent<TreasureCountView>();
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->label->activeSelf()) << "no \"0\" left to float on the water";
}

TEST_F(BattleViewsTest, ALossShowsTheDefeatAndNoTreasure) {
    StartAndFight(1);
    signals().GetSharedInt("playerHealth").Set(0);
    RunFrames(2);
    EXPECT_EQ(view->moment(), Moment::Defeat);
    EXPECT_EQ(view->resultTitle->text, "DEFEAT");
    // The same span after which a win calls out its treasure, so a call made wrongly after a loss
    // would be visible by now.
    RunFor(view->resultSeconds + 0.5);
    EXPECT_EQ(Alpha(view->treasureGroup), 0.0f);
    EXPECT_EQ(TrailShown(), 0);
    ASSERT_TRUE(RunUntil([&] { return !flow->battleRunning(); }, 10.0));
    RunFrames(1);
    EXPECT_EQ(Alpha(view->resultGroup), 0.0f);
}

// Ours flash as theirs do: a hit that leaves the fighter standing, on either side.
TEST_F(BattleViewsTest, EveryFighterFlashesWhenHit) {
    characters::CrewController& crew = HireOne();
    StartAndFight(1);
    // The hired member keeps the battle running through all three checks, each of which lets time
    // pass.
    platform::GameObject* fighters[] = {&crew.gameObject(), &Player(), &enemies().front()->gameObject()};
    for (platform::GameObject* fighter : fighters) {
        SCOPED_TRACE(fighter->name);
        auto* health = fighter->GetComponentInChildren<HealthController>(true);
        ASSERT_NE(health, nullptr);
        ASSERT_NE(fighter->GetComponent<CrewMeshController>(), nullptr);
        auto* value = health->health.Shared();
        ASSERT_NE(value, nullptr);
        // The smallest possible hit: the flash must come from the drop in health, not from a
        // death.
        value->Set(value->Value() - 1);
        RunFrames(1);
        EXPECT_TRUE(Flashing(*fighter));
        RunFor(0.3);
        EXPECT_FALSE(Flashing(*fighter));
    }
}

TEST_F(BattleViewsTest, AnOpenedSlotSparkles) {
    ASSERT_FALSE(gm->slots.empty());
    const int slot = 2;
    // Raises the unlock signal directly, so the sparkle is tested without paying for the slot.
    signals().GetIntChannel("onUnlock").Raise(slot);
    RunFrames(1);
    bool found = false;
    for (auto* sparks : engine().FindObjectsOfType<platform::ParticleSystem>()) {
        // Matches part of the name, so text added around it does not hide the effect; other
        // particle systems in the scene are skipped.
        if (sparks->gameObject().name.find("UnlockParticle") == std::string::npos) continue;
        found = true;
        EXPECT_NEAR(glm::distance(sparks->transform().Position(),
                                  gm->slots[slot]->transform().Position() + glm::vec3(0, 1, 0)),
                    0.0f, 1e-4f);
    }
    // Without this the test would pass when no sparkle was made, because the loop would have
    // checked nothing.
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace driftwood::battle::testing
