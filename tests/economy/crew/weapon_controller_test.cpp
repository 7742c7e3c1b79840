// Equipment on the crew's sailors: the stat table with upgrade bonuses, and the one-second equip
// pull that sets the type at once and the models and stats at its end.
#include "economy/weapon_controller.hpp"

#include <gtest/gtest.h>

#include "battle/combat/fighter_stats.hpp"
#include "crew_test_support.hpp"
#include "economy/bot_crew_controller.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::economy::testing {
namespace {

// Bot builds the scene and hands over one crew sailor, and WeaponOf reaches the controller that
// equips him. The table test equips without a box and compares the stats and models with the
// upgrade lists. The other test equips with a box and looks before and after the one-second pull,
// when only the type may have changed and then when everything has.
class WeaponControllerTest : public CrewFixture {
  protected:
    BotCrewController& Bot() {
        BuildScene();
        auto& bot = *dynamic_cast<BotCrewController*>(world().CreateCrewData());
        bot.StopListen();
        RunFrames(1);
        return bot;
    }
    static WeaponController& WeaponOf(BotCrewController& bot) {
        return *dynamic_cast<WeaponController*>(bot.crew->Weapon());
    }
};

// One row of the equipment table. The extras are the fixed part of a bonus; the test adds the
// amounts from the upgrade lists itself.
struct StatCase {
    core::WeaponType type;
    int damageExtra;  // over base damage, with bonus levels 1
    int healthExtra;  // over base health, with bonus levels 1 (-1: unchanged)
    bool sword, shield, helmet;
};

class WeaponStatsTest : public WeaponControllerTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(WeaponStatsTest, StatsAndModelsFollowTheTypeAndTheUpgradeLevels) {
    const StatCase& c = GetParam();
    BotCrewController& bot = Bot();
    WeaponController& weapon = WeaponOf(bot);
    // With all three levels at 1, the bonuses come from entry 1 of each list, read below.
    world().swordUpgradeLevel.Set(1);
    world().shieldUpgradeLevel.Set(1);
    world().helmetUpgradeLevel.Set(1);
    auto& stats = *bot.GetComponent<battle::FighterStats>();
    stats.health.Set(33);  // a wounded fighter: Sword keeps what it has
    // Without a box there is nothing to pull in, so a single frame is enough for stats and models
    // to be in place.
    weapon.EquipWeapon(nullptr, c.type);
    RunFrames(1);
    const int sword = (*weapon.swordUpgradeList)[1];
    const int shield = (*weapon.shieldUpgradeList)[1];
    const int helmet = (*weapon.helmetUpgradeList)[1];
    // A zero extra means bare base damage: None expects the base alone, while Sword expects base +
    // list entry + 10.
    const int expectedDamage = weapon.baseDamage.Value() + (c.damageExtra ? sword + c.damageExtra : 0);
    EXPECT_EQ(stats.damage.Value(), expectedDamage);
    // The value -1 matches no branch below and leaves 33, the wounded health set above. A new row
    // with another healthExtra needs its own branch, or it too will expect 33.
    int health = 33;
    if (c.healthExtra == 0) health = weapon.baseHealth.Value();
    if (c.healthExtra == 20) health = weapon.baseHealth.Value() + shield + 20;
    if (c.healthExtra == 50) health = weapon.baseHealth.Value() + shield + helmet + 50;
    EXPECT_EQ(stats.health.Value(), health);
    EXPECT_EQ(weapon.SwordObject() != nullptr, c.sword);
    EXPECT_EQ(weapon.ShieldObject() != nullptr, c.shield);
    EXPECT_EQ(weapon.HelmetObject() != nullptr, c.helmet);
}

INSTANTIATE_TEST_SUITE_P(Table, WeaponStatsTest,
                         ::testing::Values(StatCase{core::WeaponType::None, 0, 0, false, false, false},
                                           StatCase{core::WeaponType::Sword, 10, -1, true, false, false},
                                           StatCase{core::WeaponType::SwordShield, 10, 20, true, true, false},
                                           StatCase{core::WeaponType::SwordShieldHelmet, 10, 50, true, true,
                                                    true}));

TEST_F(WeaponControllerTest, TheBoxIsPulledInForASecondAndTheOldModelsGo) {
    BotCrewController& bot = Bot();
    WeaponController& weapon = WeaponOf(bot);
    weapon.EquipWeapon(nullptr, core::WeaponType::Sword);
    RunFrames(1);
    // References rather than raw pointers, so the test can see later that the sword and the box
    // were destroyed.
    platform::Ref<platform::GameObject> oldSword = weapon.SwordObject();
    auto record = std::make_shared<core::StackItemData>();
    record->type = core::ItemTypes::WeaponBox;
    stacks::StackItem& box = stacks::StationItemFactory::Make(engine(), record, nullptr);
    box.transform().SetPosition(bot.transform().Position() + glm::vec3(3, 0, 0));
    platform::Ref<platform::GameObject> boxRef = &box.gameObject();
    const int damageBefore = bot.GetComponent<battle::FighterStats>()->damage.Value();
    weapon.EquipWeapon(&box, core::WeaponType::SwordShield);
    // Checked before any frame runs: the record takes the new type within the call, ahead of the
    // models and stats.
    EXPECT_EQ(bot.crew->data->weapon.type, core::WeaponType::SwordShield);
    // Halfway through the pull the box still exists, no shield is shown and the damage is the old
    // one.
    RunFor(0.5);
    EXPECT_TRUE(boxRef);
    EXPECT_EQ(weapon.ShieldObject(), nullptr);
    EXPECT_EQ(bot.GetComponent<battle::FighterStats>()->damage.Value(), damageBefore);
    // 0.5 + 0.6 = 1.1 seconds, just past the end of the pull.
    RunFor(0.6);
    EXPECT_FALSE(boxRef);
    EXPECT_FALSE(oldSword);
    // The sword is a new object here, since the old one has been destroyed even though both types
    // carry a sword.
    EXPECT_NE(weapon.SwordObject(), nullptr);
    EXPECT_NE(weapon.ShieldObject(), nullptr);
}

}  // namespace
}  // namespace driftwood::economy::testing
