// The weapon workshop on the raft: receiving into the input stacks (a stack filling in the middle of
// a pass), production only with a whole recipe, boxes only for weaker characters, paying for levels
// with the reset that follows, and a workshop mid-pass across a restart.
#include "economy/weapon_generator.hpp"

#include <gtest/gtest.h>

#include "battle/combat/fighter_stats.hpp"
#include "crew_test_support.hpp"
#include "economy/bot_crew_controller.hpp"
#include "economy/random_position_selector.hpp"
#include "economy/weapon_generator_upgrade.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::economy::testing {
namespace {

class WeaponGeneratorTest : public CrewFixture {
  protected:
    WeaponGenerator& BuildWorkshop() {
        BuildScene();
        world().CreateData("WeaponGenerator", kWorkshopSlot);
        return *Built<WeaponGenerator>(kWorkshopSlot);
    }
    glm::vec3 Inside(WeaponGenerator& w) { return w.botTargetPosition->transform().Position(); }
    BotCrewController& Bot() { return *dynamic_cast<BotCrewController*>(world().CreateCrewData()); }
    stacks::StackController& Input(WeaponGenerator& w, int i) { return *w.receivedItemStacks[i].Get(); }
};

TEST_F(WeaponGeneratorTest, AnInputThatFillsMidPassTakesNoMoreAndNothingIsLost) {
    WeaponGenerator& workshop = BuildWorkshop();
    // Wood only: nothing can be made, so the input just fills.
    BotCrewController& bot = Bot();
    bot.StopListen();
    Fill(playerBag(), core::ItemTypes::Wood, 6);
    Fill(*bot.crew->bagStack.Get(), core::ItemTypes::Wood, 4);
    const int limit = Input(workshop, 1).Capacity();
    Fill(Input(workshop, 1), core::ItemTypes::Wood, limit - 3);
    Place(bot, Inside(workshop));
    Place(*player, Inside(workshop) + glm::vec3(0.4f, 0, 0));
    RunFor(8.0);
    EXPECT_EQ(CountOf(Input(workshop, 1), core::ItemTypes::Wood), limit);
    EXPECT_EQ(CountOf(playerBag(), core::ItemTypes::Wood) +
                  CountOf(*bot.crew->bagStack.Get(), core::ItemTypes::Wood),
              7);
    EXPECT_EQ(workshop.generatedItemStack->Count(), 0);
}

TEST_F(WeaponGeneratorTest, AWholeRecipeMakesABoxForTheWeakerCharacterOnly) {
    WeaponGenerator& workshop = BuildWorkshop();
    const RecipeData& recipe = *workshop.Recipe();
    BotCrewController& armed = Bot();
    armed.StopListen();
    armed.crew->data->weapon.type = recipe.finalProduct;
    Place(armed, Inside(workshop));
    for (std::size_t i = 0; i < recipe.requirements.size(); ++i)
        Fill(Input(workshop, static_cast<int>(i)), recipe.requirements[i].type,
             recipe.requirements[i].amount);
    ASSERT_TRUE(RunUntil([&] { return workshop.generatedItemStack->LandedCount() == 1; }, 10.0));
    for (std::size_t i = 0; i < recipe.requirements.size(); ++i)
        EXPECT_EQ(Input(workshop, static_cast<int>(i)).Count(), 0);
    // The armed bot already has it: the box waits.
    RunFor(3.0);
    EXPECT_EQ(workshop.generatedItemStack->Count(), 1);
    // The player comes in with nothing: the box is his, and he is equipped a second later.
    Place(*player, Inside(workshop) + glm::vec3(0.4f, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return workshop.generatedItemStack->Count() == 0; }, 2.0));
    EXPECT_EQ(playerCrew().data->weapon.type, recipe.finalProduct);
    EXPECT_EQ(armed.crew->data->weapon.type, recipe.finalProduct);
}

TEST_F(WeaponGeneratorTest, OnlyTheFirstGoodDeliveredMakesNothing) {
    WeaponGenerator& workshop = BuildWorkshop();
    const RecipeData& recipe = *workshop.Recipe();
    ASSERT_EQ(recipe.requirements.size(), 2u);
    Fill(Input(workshop, 0), recipe.requirements[0].type, recipe.requirements[0].amount);
    RunFor(10.0);
    EXPECT_EQ(Input(workshop, 0).Count(), recipe.requirements[0].amount);
    EXPECT_EQ(workshop.generatedItemStack->Count(), 0);
}

TEST_F(WeaponGeneratorTest, PayingTheLevelsChangesRecipeLooksAndUpgradesAndDiscardsTheStock) {
    WeaponGenerator& workshop = BuildWorkshop();
    core::WeaponGeneratorData& record = *workshop.data;
    WeaponGeneratorUpgrade& pad = *workshop.upgradeController.Get();
    const int first = record.unlockGoldAmount;
    EXPECT_EQ(first, world().weaponGeneratorUpgradeCost[0]);
    EXPECT_EQ(workshop.levelInfoText->text, "L.1");
    Fill(Input(workshop, 0), workshop.Recipe()->requirements[0].type, 2);
    gold().Set(first);
    Place(*player, pad.transform().Position());
    // About half a second, whatever the price.
    ASSERT_TRUE(RunUntil([&] { return record.level == 1; }, 1.0));
    EXPECT_EQ(gold().Value(), 0);
    EXPECT_TRUE(world().canUpgradeShield.Value());
    EXPECT_FALSE(world().canUpgradeHelmet.Value());
    EXPECT_TRUE(workshop.level2Part->activeSelf());
    // A second later: stock gone, the new price and recipe, the level text moved on.
    RunFor(0.9);
    EXPECT_EQ(workshop.levelInfoText->text, "L.1");
    RunFor(0.2);
    EXPECT_EQ(Input(workshop, 0).Count(), 0);
    EXPECT_EQ(workshop.levelInfoText->text, "L.2");
    EXPECT_EQ(workshop.Recipe()->finalProduct, core::WeaponType::SwordShield);
    EXPECT_EQ(record.unlockGoldAmount, (*workshop.levelUpPrize)[1]);

    gold().Set(record.unlockGoldAmount);
    ASSERT_TRUE(RunUntil([&] { return record.level == 2; }, 1.0));
    RunFor(1.1);
    EXPECT_TRUE(world().canUpgradeHelmet.Value());
    EXPECT_TRUE(workshop.level3Part->activeSelf());
    EXPECT_EQ(workshop.Recipe()->finalProduct, core::WeaponType::SwordShieldHelmet);
    // The levels past the helmet go on: the pad asks for the next price.
    ASSERT_GT(workshop.LevelCount(), 2);
    EXPECT_TRUE(pad.gameObject().activeSelf());
    EXPECT_EQ(record.unlockGoldAmount, (*workshop.levelUpPrize)[2]);
}

TEST_F(WeaponGeneratorTest, ALevelPastTheHelmetTempersTheCrewsGearAtOnceAndTheLastHidesThePad) {
    WeaponGenerator& first = BuildWorkshop();
    const int last = first.LevelCount();
    ASSERT_GE(last, 4);
    BotCrewController& bot = Bot();
    bot.StopListen();
    bot.crew->data->weapon.type = core::WeaponType::SwordShieldHelmet;
    first.data->level = last - 1;
    first.data->unlockGoldAmount = 5;
    Restart();  // the bot and the workshop come back at the level before the last
    WeaponGenerator& workshop = *Built<WeaponGenerator>(kWorkshopSlot);
    auto& stats = *world().crew.list.front()->view->GetComponent<battle::FighterStats>();
    const auto& damageBonus = signals().GetIntList("workshopDamageBonusList");
    const auto& healthBonus = signals().GetIntList("workshopHealthBonusList");
    ASSERT_GT(damageBonus.Count(), static_cast<std::size_t>(last));
    const int damage = stats.damage.Value();
    const int pool = stats.healthPool.Value();
    stats.health.Set(pool - 30);  // hurt: the new temper adds to what is left
    const int moreDamage = damageBonus[last] - damageBonus[last - 1];
    const int moreHealth = healthBonus[last] - healthBonus[last - 1];
    ASSERT_GT(moreHealth, 0);

    gold().Set(5);
    Place(*player, workshop.upgradeController->transform().Position());
    ASSERT_TRUE(RunUntil([&] { return workshop.data->level == last; }, 3.0));
    EXPECT_EQ(stats.damage.Value(), damage + moreDamage);
    EXPECT_EQ(stats.healthPool.Value(), pool + moreHealth);
    EXPECT_EQ(stats.health.Value(), pool - 30 + moreHealth);
    RunFor(1.1);
    EXPECT_FALSE(workshop.upgradeController->gameObject().activeSelf());
    EXPECT_EQ(workshop.Recipe()->finalProduct, core::WeaponType::SwordShieldHelmet);
}

TEST_F(WeaponGeneratorTest, AWorkshopMidPassKeepsItsLevelPriceAndInputsAcrossARestart) {
    WeaponGenerator& workshop = BuildWorkshop();
    workshop.data->unlockGoldAmount = 7;
    Fill(Input(workshop, 0), workshop.Recipe()->requirements[0].type, 2);
    Restart();
    WeaponGenerator* back = Built<WeaponGenerator>(kWorkshopSlot);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->data->unlockGoldAmount, 7);
    EXPECT_EQ(Input(*back, 0).LandedCount(), 2);
    EXPECT_EQ(back->upgradeController->amountText->text, "7");
}

}  // namespace
}  // namespace driftwood::economy::testing
