// Bot crew farming on the raft: the weapon visit rule, no store or no factory of the wanted good
// (standing still and looking again every 3 s), a bag still full from the last trip, several bots
// and the player sharing a store, the IInput contract, death, and a bot mid-trip across a restart.
#include "economy/bot_crew_controller.hpp"

#include <gtest/gtest.h>

#include "battle/combat/fighter_stats.hpp"
#include "core/channel_names.hpp"
#include "crew_test_support.hpp"
#include "economy/factory_controller.hpp"
#include "economy/random_position_selector.hpp"
#include "economy/store_controller.hpp"
#include "economy/weapon_generator.hpp"
#include "scenes/templates/station_templates.hpp"
#include "stacks/trash_bin_controller.hpp"

namespace driftwood::economy::testing {
namespace {

// Puts bots into a simulated raft scene and checks where they stand, what their bags hold and
// which orders complete. A test builds the scene first, creates the stations it needs in slots,
// hires bots and then lets time pass with RunFor or RunUntil. Bots are steered indirectly, through
// the records, bags and stations they look at, so what a bot should find has to be in place before
// the look that matters. World, signals and player are shared through the fixture.
class BotCrewTest : public CrewFixture {
  protected:
    // The reference does not keep the bot alive. After a death or a Restart it must not be used:
    // hold a platform::Ref, or fetch the view from the crew list again.
    BotCrewController& Hire() {
        auto* view = world().CreateCrewData();
        EXPECT_NE(view, nullptr);
        return *dynamic_cast<BotCrewController*>(view);
    }
    characters::CrewController& CrewOf(BotCrewController& bot) { return *bot.crew.Get(); }
    // Distance on the ground plane, leaving out height: from (3, 5, 0) to (0, 0, 4) it is 5.
    static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

// One row of the visit table. level and boxes count only when workshop is true, since without one
// there is no record to put them in.
struct VisitCase {
    const char* name;
    bool workshop;
    int level;
    core::WeaponType weapon;
    int boxes;
    bool visits;
};

// Adds just the parameter interface, because the fixture already brings the gtest base class that
// TestWithParam would add a second time.
class WeaponVisitTest : public BotCrewTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(WeaponVisitTest, TheBotFetchesAWeaponOnlyWhenOneWaitsForIt) {
    const VisitCase& c = GetParam();
    BuildScene();
    if (c.workshop) {
        world().CreateData("WeaponGenerator", kWorkshopSlot);
        core::WeaponGeneratorData& record = *world().weaponGenerator.list.front();
        // Level and boxes go straight into the record before the bot is hired, so its first look
        // already sees them and no box has to be produced first.
        record.level = c.level;
        for (int i = 0; i < c.boxes; ++i) {
            auto box = std::make_shared<core::StackItemData>();
            box->type = core::ItemTypes::WeaponBox;
            record.generatedItemStack.itemData.push_back(box);
        }
    }
    BotCrewController& bot = Hire();
    CrewOf(bot).data->weapon.type = c.weapon;
    const glm::vec3 start = bot.transform().Position();
    // Longer than the 3 s between two looks, so at least one look falls inside. No store is
    // created here, which leaves the workshop as the reason to walk; more than 1 unit of movement
    // counts as a visit.
    RunFor(3.5);
    const bool moved = Flat(bot.transform().Position(), start) > 1.0f;
    EXPECT_EQ(moved, c.visits);
}

// The last four rows share a workshop and differ in level, weapon and boxes. With a box waiting, a
// sword owner stays at level 0 and goes at level 1, so a level equal to the weapon is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponVisitTest,
    ::testing::Values(VisitCase{"NoWorkshop", false, 0, core::WeaponType::None, 0, false},
                      VisitCase{"EmptyOutput", true, 0, core::WeaponType::None, 0, false},
                      VisitCase{"LevelBelowWeapon", true, 0, core::WeaponType::Sword, 1, false},
                      VisitCase{"BoxWaiting", true, 0, core::WeaponType::None, 1, true},
                      VisitCase{"LevelEqualsWeapon", true, 1, core::WeaponType::Sword, 1, true}),
    [](const auto& visit) { return std::string(visit.param.name); });

TEST_F(BotCrewTest, WithoutAStoreOrAFactoryOfTheWantedGoodTheBotWaitsAndLooksAgain) {
    BuildScene();
    BotCrewController& bot = Hire();
    // Time to walk from the spawn to the waiting place; measured earlier, home would be a point on
    // the way.
    RunFor(8.0);
    const glm::vec3 home = bot.transform().Position();
    // A store whose clients want fish, and no fish factory yet.
    world().CreateData("Store", kStoreSlot);
    // Twelve seconds cover several looks, so a bot that sets off after a later look is caught as
    // well as one that goes at once.
    RunFor(12.0);
    EXPECT_LT(Flat(bot.transform().Position(), home), 0.3f);
    EXPECT_EQ(bot.Direction(), glm::vec3(0.0f));
    world().CreateData("FishFactory", kFishSlot);
    // The limit below is 3 s until the next look plus 4 s for the walk.
    FactoryController* factory = Built<FactoryController>(kFishSlot);
    const glm::vec3 area = factory->botTargetPosition->transform().Position();
    // The next look (at most 3 s) sends it there.
    EXPECT_TRUE(RunUntil([&] { return Flat(bot.transform().Position(), area) < 0.8f; }, 3.0 + 4.0));
}

TEST_F(BotCrewTest, ABagStillFullFromTheLastTripWaitsOnlyASecondAtTheFactory) {
    BuildScene();
    world().CreateData("Store", kStoreSlot);
    world().CreateData("FishFactory", kFishSlot);
    BotCrewController& bot = Hire();
    stacks::StackController& bag = *CrewOf(bot).bagStack.Get();
    // Wood, while the factory gives fish: a full bag of another good leaves no room, so waiting
    // for goods could never end by filling up.
    Fill(bag, core::ItemTypes::Wood, bag.Capacity());
    const glm::vec3 area = Built<FactoryController>(kFishSlot)->botTargetPosition->transform().Position();
    // Arrival counts below 0.3 and departure above 0.6. The gap keeps small movements around the
    // spot from passing for a departure.
    ASSERT_TRUE(RunUntil([&] { return Flat(bot.transform().Position(), area) < 0.3f; }, 40.0));
    const double arrived = engine().time().time;
    ASSERT_TRUE(RunUntil([&] { return Flat(bot.transform().Position(), area) > 0.6f; }, 5.0));
    EXPECT_NEAR(engine().time().time - arrived, 1.0, 0.25);
    // Still all wood: the factory added nothing and the bot threw nothing away.
    EXPECT_EQ(CountOf(bag, core::ItemTypes::Wood), bag.Capacity());
}

TEST_F(BotCrewTest, ABagNoShipAtTheCounterWantsGoesIntoTheBinAndTheBotFarmsOn) {
    // The jam seen in long runs: every bag full of a good the counter's ship does not take.
    BuildScene();
    platform::GameObject* bin = engine().Instantiate(scenes::StationTemplateNames::TrashBin);
    ASSERT_NE(bin, nullptr);
    bin->transform().SetPosition({2.0f, 0.0f, 7.3f});
    // The bin is a plain object and not a station record, so the test has to place it and hook it
    // into the wiring itself, before the bot is hired.
    wiring->trashBin = bin->GetComponent<stacks::TrashBinController>();
    world().CreateData("Store", kStoreSlot);
    world().CreateData("FishFactory", kFishSlot);
    BotCrewController& bot = Hire();
    stacks::StackController& bag = *CrewOf(bot).bagStack.Get();
    Fill(bag, core::ItemTypes::Wood, bag.Capacity());
    ASSERT_TRUE(RunUntil([&] { return CountOf(bag, core::ItemTypes::Wood) == 0; }, 40.0));
    // Standing within 1.5 of the bin at the moment the wood is gone shows where it went.
    EXPECT_LT(
        glm::length(glm::vec2(bot.transform().Position().x - 2.0f, bot.transform().Position().z - 7.3f)),
        1.5f);
    // Counting starts after the bag was emptied, so a completed order proves that the bot went
    // back to work.
    int completed = 0;
    auto sub =
        signals().GetSignalChannel(core::ChannelNames::OrderCompleteEvent).Register([&] { ++completed; });
    EXPECT_TRUE(RunUntil([&] { return completed > 0; }, 90.0));
}

// The counterpart of the test before: the bag is just as full, but one item in it is wanted.
TEST_F(BotCrewTest, AWantedGoodKeepsTheBagOutOfTheBin) {
    BuildScene();
    platform::GameObject* bin = engine().Instantiate(scenes::StationTemplateNames::TrashBin);
    ASSERT_NE(bin, nullptr);
    bin->transform().SetPosition({2.0f, 0.0f, 7.3f});
    wiring->trashBin = bin->GetComponent<stacks::TrashBinController>();
    world().CreateData("Store", kStoreSlot);
    BotCrewController& bot = Hire();
    stacks::StackController& bag = *CrewOf(bot).bagStack.Get();
    // Capacity - 1 wood and 1 fish fill the bag exactly.
    Fill(bag, core::ItemTypes::Wood, bag.Capacity() - 1);
    Fill(bag, core::ItemTypes::Fish, 1);  // the first clients order fish
    // Without a client at the counter there is no order yet to compare the bag with.
    ASSERT_TRUE(RunUntil([&] { return Built<StoreController>(kStoreSlot)->FirstClient() != nullptr; }, 10.0));
    RunFor(20.0);
    // Only the wood is counted, so handing the fish to the client would not fail the test.
    EXPECT_EQ(CountOf(bag, core::ItemTypes::Wood), bag.Capacity() - 1);
}

TEST_F(BotCrewTest, ThreeBotsAndThePlayerKeepAStoreServed) {
    BuildScene();
    world().CreateData("Store", kStoreSlot);
    world().CreateData("FishFactory", kFishSlot);
    world().CreateData("FishFactory", 0);
    int completed = 0;
    auto sub =
        signals().GetSignalChannel(core::ChannelNames::OrderCompleteEvent).Register([&] { ++completed; });
    for (int i = 0; i < 3; ++i) Hire();
    // The player stands at the counter, where bots come and go past him.
    Place(*player, Built<StoreController>(kStoreSlot)->botTargetPoint->transform().Position());
    RunFor(180.0);
    // Six orders in 180 s is one every 30 s on average, a low bar that a lasting jam at the
    // counter would still miss.
    EXPECT_GE(completed, 6);
    // A record without a view would mean that a bot's body was lost along the way.
    for (const auto& record : world().crew.list) EXPECT_NE(record->view.Get(), nullptr);
}

TEST_F(BotCrewTest, AWalkToAPointBeyondTheRailEndsInsteadOfPushingForEver) {
    BuildScene();
    BotCrewController& bot = Hire();
    RunFrames(1);
    // The bot's own routines would go on setting directions, so they are stopped and the walk
    // below is the only one left to judge.
    bot.StopAllRoutines();
    bot.StartRoutine(bot.MoveToPositionProgress({0.0f, 0.0f, -20.0f}, 0.2f));
    RunFor(2.0);
    EXPECT_NE(bot.Direction(), glm::vec3(0.0f));
    // The target cannot be reached, so the 0.2 stop distance never ends this walk; it has to give
    // up by itself. The check 2 s later makes sure it does not start again.
    ASSERT_TRUE(RunUntil([&] { return bot.Direction() == glm::vec3(0.0f); }, 20.0));
    RunFor(2.0);
    EXPECT_EQ(bot.Direction(), glm::vec3(0.0f));
}

TEST_F(BotCrewTest, DirectionsAreIgnoredWhileNotListening) {
    BuildScene();
    BotCrewController& bot = Hire();
    bot.StopListen();
    // Listening is off, so this direction must be dropped; the same call after StartListen has to
    // take effect.
    bot.SetDirection({1, 0, 0});
    EXPECT_EQ(bot.Direction(), glm::vec3(0.0f));
    bot.StartListen();
    bot.SetDirection({1, 0, 0});
    EXPECT_EQ(bot.Direction(), glm::vec3(1, 0, 0));
    bot.ClearDirection();
    EXPECT_EQ(bot.Direction(), glm::vec3(0.0f));
}

TEST_F(BotCrewTest, DeathLeavesTheCrewListAtOnceAndTheBodyWithItsRecordTwoSecondsLater) {
    BuildScene();
    BotCrewController& first = Hire();
    // A second bot makes the list go from 2 to 1, which shows that only the dead one leaves it.
    Hire();
    // Turns false once the body is destroyed, when first itself may no longer be touched.
    platform::Ref<BotCrewController> dead = &first;
    // The body's bag and weapon point into its record: the record goes with the body, not before
    // (a factory the body lies in still hands it goods).
    std::weak_ptr<core::BotCrewData> record = world().crew.list.front();
    RunFrames(1);
    // No frame runs between this and the next checks, so leaving the list and going deaf must
    // happen inside the health change itself.
    first.GetComponent<battle::FighterStats>()->health.Set(0);
    EXPECT_EQ(world().crew.list.size(), 1u);
    EXPECT_TRUE(first.crew->IsDeath);
    EXPECT_FALSE(first.IsListening());
    // 1.9 s and then 0.2 s more bracket the two-second mark: body and record are still there at
    // 1.9 and gone at 2.1.
    RunFor(1.9);
    EXPECT_TRUE(dead);
    EXPECT_FALSE(record.expired());
    RunFor(0.2);
    EXPECT_FALSE(dead);
    EXPECT_TRUE(record.expired());
}

TEST_F(BotCrewTest, ABotMidTripKeepsItsBagAndWeaponAcrossARestart) {
    BuildScene();
    world().CreateData("Store", kStoreSlot);
    world().CreateData("FishFactory", kFishSlot);
    BotCrewController& bot = Hire();
    CrewOf(bot).data->weapon.type = core::WeaponType::Sword;
    // At least two fish catch the bot in the middle of a trip; an empty bag would come back empty
    // and prove nothing.
    ASSERT_TRUE(
        RunUntil([&] { return CountOf(*CrewOf(bot).bagStack.Get(), core::ItemTypes::Fish) >= 2; }, 60.0));
    // Read before the restart, because bot belongs to the old scene afterwards.
    const int fish = CountOf(*CrewOf(bot).bagStack.Get(), core::ItemTypes::Fish);
    Restart();
    ASSERT_EQ(world().crew.list.size(), 1u);
    BotCrewController* back = world().crew.list.front()->view.Get();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CountOf(*back->crew->bagStack.Get(), core::ItemTypes::Fish), fish);
    EXPECT_EQ(back->crew->data->weapon.type, core::WeaponType::Sword);
    // And it farms on: the bag fills at the factory and empties at the store.
    EXPECT_TRUE(RunUntil([&] { return back->crew->bagStack->Count() == 0; }, 90.0));
}

}  // namespace
}  // namespace driftwood::economy::testing
