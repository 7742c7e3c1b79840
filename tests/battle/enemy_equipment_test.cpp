// Enemies fight with the equipment of their records: the models they wear ("Sword",
// "EnemyShield", "EnemyHelmet") and the damage and health their weapon level gives, with bonuses
// from the enemies' own tables at the chapter's row, whatever the player's upgrade levels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/battle_settings.hpp"
#include "battle_test_support.hpp"
#include "economy/weapon_controller.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/signals/signal_registry.hpp"

namespace driftwood::battle::testing {
namespace {

using core::WeaponType;

// Makes enemies of a given weapon type and chapter and checks that their damage, health and hung
// models follow from both. Enemy() writes the chapter into the shared status before Init runs, so
// the enemy is initialised with that chapter in place. The expected numbers come from
// WeaponController::StatsFor, fed with the base values from the settings and the rows Bonus()
// picks from the enemies' lists. The first test takes single enemies case by case; the second lets
// StartBattle create them from a raft and compares an armed one with a bare one.
class EnemyEquipmentTest : public RaftBattleFixture {
  protected:
    void SetUp() override {
        LoadRaft();
        UseVariant(0);
    }

    // An enemy of `type` in `chapter`, created and initialised as the enemy raft does it.
    EnemyCrewController* Enemy(int chapter, WeaponType type) {
        status().chapterNumber = chapter;
        // The record sits on the heap behind its pointer, so this reference holds even when
        // `records` grows for a later enemy.
        auto& record = *records.emplace_back(std::make_unique<core::EnemyCrewData>());
        record.weapon.type = type;
        platform::GameObject& spawn = engine().CreateObject("Spawn");
        platform::GameObject* object = engine().Instantiate("EnemyCrew", &spawn.transform());
        auto* enemy = object ? object->GetComponent<EnemyCrewController>() : nullptr;
        if (!enemy) return nullptr;
        // Assigned before Init, so that the world is already there while the enemy initialises.
        enemy->dataManager = data;
        enemy->Init(record, spawn.transform());
        return enemy;
    }
    // Owns the records passed to Init by reference; they last as long as the fixture object, not
    // just for the call.
    std::vector<std::unique_ptr<core::EnemyCrewData>> records;
    int Bonus(const char* list, int chapter) {
        // Chapters count from 1 and rows from 0: chapter 1 asks for row 0, chapter 40 for row 39.
        return economy::WeaponController::Bonus(&signals().GetIntList(list),
                                                platform::IntRef::Constant(chapter - 1));
    }
};

TEST_F(EnemyEquipmentTest, AnEnemyWearsItsRecordsEquipmentAndFightsWithItsChaptersBonuses) {
    const BattleSettings s = BattleSettings::Read(&content);
    struct Case {
        WeaponType type;
        int chapter;
    };
    // Chapter 40 is past every table: the last row holds.
    const Case cases[] = {{WeaponType::None, 1},
                          {WeaponType::Sword, 1},
                          {WeaponType::SwordShield, 3},
                          {WeaponType::SwordShieldHelmet, 1},
                          {WeaponType::SwordShieldHelmet, 6},
                          {WeaponType::SwordShieldHelmet, 40}};
    // The player's upgrades are the player's own: they never reach the enemies.
    for (const char* level : {"swordUpgradeLevel", "shieldUpgradeLevel", "helmetUpgradeLevel"})
        signals().GetSharedInt(level).Set(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << static_cast<int>(c.type) << ", chapter " << c.chapter);
        EnemyCrewController* enemy = Enemy(c.chapter, c.type);
        ASSERT_NE(enemy, nullptr);
        auto* weapon = dynamic_cast<economy::WeaponController*>(enemy->weaponController.Get());
        ASSERT_NE(weapon, nullptr);
        // The expectation uses the game's own formula, so what is tested is its input: the right
        // type, base values, lists and row.
        const auto expected = economy::WeaponController::StatsFor(
            c.type, s.baseDamage, s.baseHealth, Bonus("enemySwordUpgradeList", c.chapter),
            Bonus("enemyShieldUpgradeList", c.chapter), Bonus("enemyHelmetUpgradeList", c.chapter));
        const auto* stats = enemy->GetComponent<FighterStats>();
        EXPECT_EQ(stats->damage.Value(), expected.damage);
        EXPECT_EQ(stats->healthPool.Value(), expected.health);
        // The pool and the current health must agree: an enemy starts unhurt.
        EXPECT_EQ(stats->health.Value(), expected.health);

        // The type's number counts the pieces worn: SwordShield is 2, so sword and shield must
        // exist and the helmet must be null.
        const int level = static_cast<int>(c.type);
        // These three stop the test on a mismatch, because the name checks below dereference the
        // models.
        ASSERT_EQ(weapon->SwordObject() != nullptr, level >= 1);
        ASSERT_EQ(weapon->ShieldObject() != nullptr, level >= 2);
        ASSERT_EQ(weapon->HelmetObject() != nullptr, level >= 3);
        if (level >= 1) {
            EXPECT_EQ(weapon->SwordObject()->name, "Sword");
        }
        if (level >= 2) {
            EXPECT_EQ(weapon->ShieldObject()->name, "EnemyShield");
        }
        if (level >= 3) {
            EXPECT_EQ(weapon->HelmetObject()->name, "EnemyHelmet");
        }
        // The models hang on the enemy's own mounts, so they go with it.
        for (platform::GameObject* model :
             {weapon->SwordObject(), weapon->ShieldObject(), weapon->HelmetObject()})
            if (model) {
                EXPECT_TRUE(model->transform().IsChildOf(enemy->transform()));
            }
    }
}

TEST_F(EnemyEquipmentTest, ABattlesEnemiesComeArmedAsTheirRaftsRecordsSay) {
    status().chapterNumber = 3;
    auto raft = std::make_shared<core::EnemyRaftData>();
    // The order matters: the checks below expect the armed enemy at index 0 and the bare one at
    // index 1.
    for (WeaponType type : {WeaponType::SwordShieldHelmet, WeaponType::None})
        core::AddRecord(raft->crewData).weapon.type = type;
    status().enemyRaftData.assign(1, raft);
    flow->StartBattle(0);
    // Guards the indexing below: without two enemies within the limit the test ends here.
    ASSERT_TRUE(RunUntil([&] { return enemies().size() == 2; }, 2.0));
    auto* armed = dynamic_cast<economy::WeaponController*>(enemies()[0]->weaponController.Get());
    auto* bare = dynamic_cast<economy::WeaponController*>(enemies()[1]->weaponController.Get());
    ASSERT_TRUE(armed && bare);
    EXPECT_NE(armed->HelmetObject(), nullptr);
    EXPECT_EQ(bare->SwordObject(), nullptr);
    EXPECT_GT(enemies()[0]->GetComponent<FighterStats>()->healthPool.Value(),
              enemies()[1]->GetComponent<FighterStats>()->healthPool.Value());
    EXPECT_GT(enemies()[0]->GetComponent<FighterStats>()->damage.Value(),
              enemies()[1]->GetComponent<FighterStats>()->damage.Value());
}

}  // namespace
}  // namespace driftwood::battle::testing
