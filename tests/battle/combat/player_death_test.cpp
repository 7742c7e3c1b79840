// The player's fighter as the raft scene makes it: health at zero kills the character through its
// death notification (input off, attack loop stopped) and it comes back after the respawn delay.
#include <gtest/gtest.h>

#include "battle/combat/attack_controller.hpp"
#include "battle/combat/death_controller.hpp"
#include "characters/character_test_support.hpp"
#include "platform/animation/animator.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/templates/character_templates.hpp"

namespace driftwood::characters::testing {
namespace {

class PlayerDeathTest : public CharacterFixture {};

TEST_F(PlayerDeathTest, ZeroHealthKillsThePlayerAndTheRespawnBringsItBack) {
    OwnerController& player = SpawnPlayer({1.0f, 0.0f, 1.0f});
    platform::SharedInt& health = signals().GetSharedInt(scenes::kPlayerHealthName);
    auto* attack = player.GetComponent<battle::AttackController>();
    ASSERT_NE(attack, nullptr);
    attack->StartAttackProgress();
    attack->AttackMode = true;
    player.transform().SetPosition({3.0f, 0.0f, 3.0f});

    health.Set(-5);
    EXPECT_TRUE(CrewOf(player).IsDeath);
    EXPECT_FALSE(player.IsListening());
    EXPECT_FALSE(attack->AttackMode);
    EXPECT_TRUE(player.GetComponentInChildren<platform::Animator>(true)->GetBool("dead"));

    RunFor(player.respawnDelay.Value() - 0.1);
    EXPECT_TRUE(CrewOf(player).IsDeath);
    RunFor(0.2);
    EXPECT_FALSE(CrewOf(player).IsDeath);
    EXPECT_TRUE(player.IsListening());
    EXPECT_EQ(health.Value(), player.baseHealth.Value());
    EXPECT_FALSE(player.GetComponentInChildren<platform::Animator>(true)->GetBool("dead"));
    EXPECT_TRUE(Near(player.transform().Position(), {1.0f, 0.0f, 1.0f}, 0.05f));
}

}  // namespace
}  // namespace driftwood::characters::testing
