// OwnerController as the raft scene makes it: spawning bound to the world, joystick steering,
// the gold count fed by landing coins, TakeGold, death and respawn, and the first touch.
#include "characters/owner_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "character_test_support.hpp"
#include "characters/bag_size_upgrade.hpp"
#include "core/channel_names.hpp"
#include "core/item_types.hpp"
#include "platform/animation/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/floating_joystick.hpp"
#include "scenes/templates/character_templates.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::characters::testing {
namespace {

using platform::GameObject;

// Spawns the player through the raft scene's template and follows what it does in the world
// record, the shared gold count and the signals. SpawnPlayer has already run one frame when it
// returns, so whatever the first frame should find, such as goods in the bag, goes into the world
// record beforehand. AddGold sends a coin to the landing stack, which raises the count on landing;
// TakeGold goes the other way and turns one gold into a coin. The tests run frames between a call
// and its check wherever the effect takes game time.
class OwnerControllerTest : public CharacterFixture {};

TEST_F(OwnerControllerTest, FirstFrameBindsTheWorldRecordAndSpawns) {
    world().playerCrewData.bagStackData.itemData.push_back(
        std::make_shared<core::StackItemData>(core::StackItemData{core::ItemTypes::Wood, true, false}));
    OwnerController& player = SpawnPlayer({2.0f, 0.0f, -3.0f});
    CrewController& crew = CrewOf(player);

    // Addresses are compared, not contents: the crew must work on the world's own record, which is
    // what a save writes, and not on a copy.
    EXPECT_EQ(crew.data, &world().playerCrewData);
    EXPECT_EQ(world().playerCrewData.view.Get(), &crew);
    EXPECT_TRUE(crew.IsOwner());
    EXPECT_EQ(crew.Input(), &player);
    // The wood was stored as received, so it counts as landed straight after the restore.
    EXPECT_EQ(BagOf(player).LandedCount(), 1);
    EXPECT_TRUE(player.IsListening());
    EXPECT_TRUE(Near(player.transform().Position(), {2.0f, 0.0f, -3.0f}));
    EXPECT_EQ(player.gameObject().tag, "Player");
}

TEST_F(OwnerControllerTest, JoystickDrivesTheDirectionOnTheGround) {
    engine().CreateObject("Hud").AddComponent<platform::FloatingJoystick>();
    OwnerController& player = SpawnPlayer();
    // The stick's second axis becomes z on the ground and y stays 0. The vector has length 1 (0.36
    // + 0.64), so scaling to unit length would not alter it.
    engine().input().steer = {0.6f, 0.8f};
    RunFrames(1);
    EXPECT_TRUE(Near(player.Direction(), {0.6f, 0.0f, 0.8f}));

    player.StopListen();
    EXPECT_TRUE(Near(player.Direction(), {0, 0, 0}));
    // The stick is still pushed, so these frames show that the direction stays zero while not
    // listening and isn't merely cleared once.
    RunFrames(2);
    EXPECT_TRUE(Near(player.Direction(), {0, 0, 0}));
    player.StartListen();
    RunFrames(1);
    EXPECT_TRUE(Near(player.Direction(), {0.6f, 0.0f, 0.8f}));
    RunFor(0.5);
    EXPECT_GT(player.transform().Position().z, 0.5f);
}

TEST_F(OwnerControllerTest, CoinsBecomeGoldOnlyAsEachLands) {
    OwnerController& player = SpawnPlayer();
    gold().Set(5);
    auto& landing = *player.goldStack;
    // Refs instead of raw pointers: they turn false once the coin is destroyed, which the last
    // check relies on.
    platform::Ref<stacks::StackItem> coins[3];
    for (int i = 0; i < 3; ++i) {
        coins[i] = &MakeItem(core::ItemTypes::Gold, {4.0f + static_cast<float>(i), 0.0f, 0.0f});
        player.AddGold(coins[i].Get());
        RunFrames(3);  // staggered, so they land on different frames
    }
    // Nine frames have passed since the first coin was handed over, and none has counted yet.
    EXPECT_EQ(gold().Value(), 5);
    std::vector<int> seen;
    const platform::Subscription watch = gold().OnChanged([&](const int& v) { seen.push_back(v); });
    ASSERT_TRUE(RunUntil([&] { return gold().Value() == 8; }, 2.0));
    // Each landing raises the count by one, so a single jump from 5 to 8 would fail here.
    EXPECT_EQ(seen, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(landing.Count(), 0);
    EXPECT_EQ(landing.LandedCount(), 0);
    RunFrames(1);
    for (const auto& coin : coins) EXPECT_FALSE(coin);
}

// The landing stack is the scene's to set: a coin handed to a player without one is a broken
// contract, and it is counted rather than lost.
#ifdef NDEBUG
TEST_F(OwnerControllerTest, ACoinForAPlayerWithoutALandingStackIsAnErrorAndStillCounts) {
    OwnerController& player = SpawnPlayer();
    gold().Set(5);
    player.goldStack = nullptr;
    platform::ScopedLogCapture log(false);
    platform::Ref<stacks::StackItem> coin = &MakeItem(core::ItemTypes::Gold);
    player.AddGold(coin.Get());
    // No frame has run since AddGold: without a landing stack the coin counts at once.
    EXPECT_EQ(gold().Value(), 6);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no gold landing stack"));
    RunFrames(1);
    EXPECT_FALSE(coin);
}
#else
// Without NDEBUG the same call ends the process, so it runs inside a death test.
TEST_F(OwnerControllerTest, ACoinForAPlayerWithoutALandingStackStops) {
    OwnerController& player = SpawnPlayer();
    player.goldStack = nullptr;
    EXPECT_DEATH(player.AddGold(&MakeItem(core::ItemTypes::Gold)), "no gold landing stack");
}
#endif

TEST_F(OwnerControllerTest, WhatThePlayerTakesIsAnnouncedAsItLands) {
    OwnerController& player = SpawnPlayer();
    std::vector<std::string> taken;
    auto& transfer = signals().Get<stacks::StackItemChannel>(core::ChannelNames::ItemTransferEvent);
    const platform::Subscription watch =
        transfer.Register([&](stacks::StackItem* item) { taken.push_back(item->Type()); });
    player.AddGold(&MakeItem(core::ItemTypes::Gold));
    BagOf(player).AddItem(&MakeItem(core::ItemTypes::Fish));
    EXPECT_TRUE(taken.empty());
    RunFor(1.0);
    // The two items travel to different stacks and their landing order isn't fixed here, so the
    // names are sorted before comparing.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{core::ItemTypes::Fish, core::ItemTypes::Gold}));
}

TEST_F(OwnerControllerTest, TakeGoldMakesACoinFromTheCountOrNothing) {
    OwnerController& player = SpawnPlayer();
    gold().Set(0);
    EXPECT_EQ(player.TakeGold(), nullptr);
    // An empty count stays at 0 and doesn't go to -1.
    EXPECT_EQ(gold().Value(), 0);

    gold().Set(2);
    stacks::StackItem* coin = player.TakeGold();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(gold().Value(), 1);
    EXPECT_EQ(coin->Type(), core::ItemTypes::Gold);
    EXPECT_FALSE(coin->data->received);
    // The coin belongs to no stack yet and hangs on the player, so the caller has to place it.
    EXPECT_EQ(coin->Stack(), nullptr);
    EXPECT_EQ(coin->transform().Parent(), &player.transform());
    stacks::StackItem* second = player.TakeGold();
    ASSERT_NE(second, nullptr);
    // Each coin needs its own data: with a shared record, marking one as received would mark the
    // other too.
    EXPECT_NE(second->data, coin->data);
    EXPECT_EQ(player.TakeGold(), nullptr);
    EXPECT_EQ(gold().Value(), 0);
}

TEST_F(OwnerControllerTest, DeathIgnoresTheStickUntilTheRespawnDelayHasPassed) {
    engine().CreateObject("Hud").AddComponent<platform::FloatingJoystick>();
    world().playerCrewData.bagStackData.itemData.push_back(
        std::make_shared<core::StackItemData>(core::StackItemData{core::ItemTypes::Fish, true, false}));
    OwnerController& player = SpawnPlayer({1.0f, 0.0f, 1.0f});
    CrewController& crew = CrewOf(player);
    // Sets the windows below: after 1.9 s the player must still be dead, and by about 2.1 s alive.
    player.respawnDelay = platform::FloatRef::Constant(2.0f);
    gold().Set(7);
    int respawns = 0;
    const platform::Subscription watch = player.OnRespawn.Connect([&] { ++respawns; });

    engine().input().steer = {1.0f, 0.0f};
    RunFor(0.5);
    // The player has to be well away from x = 1, or the later position check would pass without a
    // return to the spawn.
    ASSERT_GT(player.transform().Position().x, 1.5f);
    // The low health and the "dead" flag are set by hand, so finding them reset later shows the
    // respawn's work.
    player.health.Set(-5);
    player.GetComponent<platform::Animator>()->SetBool("dead", true);
    player.OnDeath();
    player.OnDeath();  // a second blow on the body changes nothing
    EXPECT_TRUE(crew.IsDeath);
    EXPECT_FALSE(player.IsListening());
    EXPECT_TRUE(Near(player.Direction(), {0, 0, 0}));

    RunFor(1.9);
    EXPECT_TRUE(crew.IsDeath);
    EXPECT_TRUE(Near(player.Direction(), {0, 0, 0}));
    EXPECT_EQ(respawns, 0);

    ASSERT_TRUE(RunUntil([&] { return !crew.IsDeath; }, 0.2));
    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(player.health.Value(), player.baseHealth.Value());
    EXPECT_FALSE(player.GetComponent<platform::Animator>()->GetBool("dead"));
    // The wider tolerance leaves room for a small step, as the stick is still pushed when the
    // player comes back.
    EXPECT_TRUE(Near(player.transform().Position(), {1.0f, 0.0f, 1.0f}, 0.05f));
    EXPECT_EQ(gold().Value(), 7);  // death takes neither gold nor goods
    EXPECT_EQ(BagOf(player).LandedCount(), 1);

    engine().input().steer = {0.0f, -1.0f};
    RunFrames(1);
    EXPECT_TRUE(Near(player.Direction(), {0.0f, 0.0f, -1.0f}));
    // Long enough for a second respawn from the repeated OnDeath to show up, had it started a
    // delay of its own.
    RunFor(3.0);
    EXPECT_EQ(respawns, 1);
}

TEST_F(OwnerControllerTest, FirstTouchIsAnnouncedOncePerRun) {
    auto& channel = signals().GetSignalChannel(core::ChannelNames::FirstTimeClickEvent);
    int raised = 0;
    // Registered before the spawn, so that a signal raised in the first frame would be counted
    // too.
    const platform::Subscription watch = channel.Register([&] { ++raised; });
    SpawnPlayer();
    RunFrames(3);
    EXPECT_EQ(raised, 0);
    // Press and release fall in separate frames, which makes three distinct touches; only the
    // first may be announced.
    for (int touch = 0; touch < 3; ++touch) {
        engine().input().PointerDown({270, 800});
        RunFrames(1);
        engine().input().PointerUp();
        RunFrames(1);
    }
    EXPECT_EQ(raised, 1);
}

TEST_F(OwnerControllerTest, BagGrowsWithItsUpgradeLevel) {
    OwnerController& player = SpawnPlayer();
    auto& bag = BagOf(player);
    auto* upgrade = player.GetComponent<BagSizeUpgrade>();
    ASSERT_NE(upgrade, nullptr);
    const int base = bag.itemLimit.Value();
    struct Step {
        int level;
        int extra;
    };
    // Level 9 adds the same 10 as level 5: the extra doesn't keep growing with the level.
    for (Step s : {Step{0, 0}, Step{2, 4}, Step{5, 10}, Step{9, 10}}) {
        world().selfStackSizeUpgradeIndex.Set(s.level);
        // Read right after the level is set, with no frame between, so the capacity has to follow
        // at once.
        EXPECT_EQ(bag.Capacity(), base + s.extra) << "level " << s.level;
    }
}

}  // namespace
}  // namespace driftwood::characters::testing
