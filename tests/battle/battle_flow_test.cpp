// The battle routine on the whole raft scene: the 4.0 s approach, the per-frame decision (loss,
// still fighting, win) including the frame in which the last enemy dies while the player has no
// crew, treasure and sinking, the raft sailing off after a loss, the wind-up, and a restart in
// the middle of a battle.
#include <gtest/gtest.h>

#include "battle/combat/health_controller.hpp"
#include "battle_test_support.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/signals/signal_registry.hpp"
#include "stacks/free_stack_controller.hpp"

namespace driftwood::battle::testing {
namespace {

class BattleFlowTest : public RaftBattleFixture {
  protected:
    void SetUp() override {
        LoadRaft();
        UseVariant(0);
    }

    // Starts a battle and runs until its fight has begun (the enemies listen).
    void StartAndFight(int mapIndex) {
        flow->StartBattle(mapIndex);
        ASSERT_TRUE(RunUntil([&] { return !enemies().empty() && enemies().front()->IsListening(); }, 6.0));
    }
    void Teleport(glm::vec3 to) {
        Player().transform().SetPosition(to);
        RunFor(0.2);
    }
    glm::vec3 EnemyDeck() { return raft()->transform().Position() + glm::vec3(-1.0f, 0.0f, 3.0f); }
    glm::vec3 OwnDeck() { return {0.0f, 0.0f, -3.5f}; }
    glm::vec3 Treasure() { return raft()->treasureStack->transform().Position(); }
};

TEST_F(BattleFlowTest, ABattleWithNoCrewAtAllTakes4SecondsToStartAndIsLostAtOnceAboard) {
    int started = 0, ended = 0;
    auto s1 = signals().GetSignalChannel("battleStartedEvent").Register([&] { ++started; });
    auto s2 = signals().GetSignalChannel("battleEndEvent").Register([&] { ++ended; });
    const double t0 = engine().time().time;
    flow->StartBattle(0);
    RunFor(0.75);
    EXPECT_EQ(started, 0);
    RunFor(0.05);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Events("battle_start_0"), 1);
    EXPECT_EQ(data->battleID.Value(), 1);
    EXPECT_TRUE(signals().GetSharedBool("isBattleMode").Value());
    ASSERT_NE(raft(), nullptr);
    // The raft arrives 3.8 s in; the fight starts 4.0 s in.
    ASSERT_TRUE(RunUntil(
        [&] {
            return glm::distance(raft()->transform().Position(),
                                 flow->enemyRaftParkPoint->transform().Position()) < 1e-4f;
        },
        5.0));
    EXPECT_NEAR(engine().time().time - t0, 3.8, 0.02);
    EXPECT_FALSE(enemies().front()->IsListening());
    ASSERT_TRUE(RunUntil([&] { return enemies().front()->IsListening(); }, 1.0));
    EXPECT_NEAR(engine().time().time - t0, 4.0, 0.02);
    EXPECT_FALSE(flow->boatLeftCollider->activeSelf());
    // No hired crew and standing aboard: lost in the first decision.
    RunFrames(2);
    EXPECT_EQ(Events("battle_lose"), 1);
    EXPECT_EQ(flow->lastBattleOutcome(), BattleFlow::BattleOutcome::Lost);
    EXPECT_FALSE(flow->isTargetSelected);
    EXPECT_TRUE(flow->boatLeftCollider->activeSelf());
    // The raft sails off and goes; the end is announced 3 s into the wind-up.
    RunFor(2.9);
    EXPECT_EQ(ended, 0);
    RunFor(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(signals().GetSharedBool("isBattleMode").Value());
    RunFor(1.5);
    EXPECT_EQ(raft(), nullptr);
    EXPECT_FALSE(flow->battleRunning());
    // The raft keeps its crew and is not beaten.
    EXPECT_FALSE(status().enemyDefeatStatuses[0]);
    EXPECT_EQ(status().enemyRaftData[0]->crewData.size(), 1u);
}

TEST_F(BattleFlowTest, TheLastEnemyDyingInTheFrameThePlayerIsAloneAboardWinsTheBattle) {
    StartAndFight(0);
    // The decision of the next frame sees both: no hired crew aboard, and no enemy left.
    for (auto* enemy : enemies()) Kill(*enemy);
    RunFrames(1);
    EXPECT_EQ(Events("battle_win"), 1);
    EXPECT_EQ(Events("battle_lose"), 0);
    // The map marked the raft beaten and saved it in the same frame.
    EXPECT_TRUE(status().enemyDefeatStatuses[0]);
    EXPECT_NE(prefs().GetString("ChapterStatus").find("\"enemyDefeatStatuses\":[true"), std::string::npos);
}

TEST_F(BattleFlowTest, ThePlayerFightingAloneOnTheEnemyDeckLosesOnlyWhenHeFalls) {
    StartAndFight(1);
    Teleport(EnemyDeck());
    RunFor(0.5);
    EXPECT_EQ(Events("battle_lose"), 0);
    EXPECT_TRUE(flow->battleRunning());
    signals().GetSharedInt("playerHealth").Set(0);
    RunFrames(2);
    EXPECT_EQ(Events("battle_lose"), 1);
    // Enemies killed before the loss stay gone from the raft's record.
}

TEST_F(BattleFlowTest, AfterAWinTheTreasureIsCollectedAndTheRaftSinksOnlyOnceAllAreAboard) {
    StartAndFight(1);
    const int treasure = static_cast<int>(raft()->data->treasure.itemData.size());
    ASSERT_GT(treasure, 0);
    for (auto* enemy : enemies()) Kill(*enemy);
    RunFrames(2);
    ASSERT_EQ(Events("battle_win"), 1);
    const int goldBefore = data->playerGoldAmount.Value();
    RunFor(3.0);
    EXPECT_FALSE(raft()->sinking());
    Teleport(Treasure());
    ASSERT_TRUE(RunUntil([&] { return raft()->data->treasure.itemData.empty(); }, 20.0));
    RunFor(1.0);
    EXPECT_EQ(data->playerGoldAmount.Value() - goldBefore, treasure);
    // Still on the enemy raft: no sinking yet, and the battle does not end.
    RunFor(2.0);
    EXPECT_FALSE(raft()->sinking());
    EXPECT_TRUE(flow->battleRunning());
    Teleport(OwnDeck());
    ASSERT_TRUE(RunUntil([&] { return raft() == nullptr || raft()->sinking(); }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return !flow->battleRunning(); }, 8.0));
    EXPECT_EQ(raft(), nullptr);
    EXPECT_FALSE(signals().GetSharedBool("isBattleMode").Value());
}

TEST_F(BattleFlowTest, ABattleThatCompletesTheChapterStillHandsOverItsTreasureAndSinks) {
    for (int i : {0, 2, 3}) status().enemyDefeatStatuses[i] = true;
    StartAndFight(1);
    const int treasure = static_cast<int>(raft()->data->treasure.itemData.size());
    for (auto* enemy : enemies()) Kill(*enemy);
    RunFrames(2);
    // The chapter moved on and its list was made anew; the raft in battle keeps its own record.
    ASSERT_EQ(status().chapterNumber, 2);
    ASSERT_NE(status().enemyRaftData[1].get(), raft()->data);
    const int goldBefore = data->playerGoldAmount.Value();
    Teleport(Treasure());
    ASSERT_TRUE(RunUntil([&] { return raft()->data->treasure.itemData.empty(); }, 20.0));
    Teleport(OwnDeck());
    ASSERT_TRUE(RunUntil([&] { return !flow->battleRunning(); }, 10.0));
    EXPECT_EQ(data->playerGoldAmount.Value() - goldBefore, treasure);
}

TEST_F(BattleFlowTest, ARestartInTheMiddleOfABattleLeavesAWeakerRaftAndNothingStuck) {
    StartAndFight(1);
    Teleport(EnemyDeck());
    ASSERT_EQ(enemies().size(), 2u);
    Kill(*enemies().front());
    RunFor(0.5);
    gm->Save();
    Restart();
    map->sampleOverride = 0;
    map->ResolveSample();
    EXPECT_FALSE(signals().GetSharedBool("isBattleMode").Value());
    EXPECT_FALSE(flow->isTargetSelected);
    EXPECT_EQ(raft(), nullptr);
    EXPECT_EQ(data->battleID.Value(), 1);
    EXPECT_FALSE(status().enemyDefeatStatuses[1]);
    EXPECT_EQ(status().enemyRaftData[1]->crewData.size(), 1u);
    // The same raft can be fought again, to its end.
    StartAndFight(1);
    EXPECT_EQ(Events("battle_start_1"), 1);
    ASSERT_EQ(enemies().size(), 1u);
    Kill(*enemies().front());
    RunFrames(2);
    EXPECT_EQ(Events("battle_win"), 1);
    EXPECT_TRUE(status().enemyDefeatStatuses[1]);
}

}  // namespace
}  // namespace driftwood::battle::testing
