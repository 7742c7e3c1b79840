// Building the world: records become buildings under their slots, in a fixed order of lists.
#include <gtest/gtest.h>

#include <functional>

#include "core/unlock_item_keys.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "world_test_support.hpp"

namespace driftwood::core {
namespace {

using test::BuildLog;
using test::StandInBuilding;
using test::WorldFixture;

template <class Record>
Record* BuiltRecordUnder(platform::GameObject& slot) {
    auto* building = slot.GetComponentInChildren<StandInBuilding<Record>>(true);
    return building ? building->data : nullptr;
}

TEST_F(WorldFixture, CreateDataMakesTheRecordForEachKeyAndBuildsItsTemplateUnderTheSlot) {
    // Loaded before the world starts, because the new workshop takes its first price from here:
    // level 0 costs 30.
    signals().GetIntList("weaponGeneratorUpgradeCost").Load({30, 60});
    auto world = StartWorld();
    struct Case {
        const char* key;
        int slot;
        // A function, because the lists hold different record types. The three factory keys share
        // one list, so the loop compares with the count before each call instead of expecting 1.
        std::function<std::size_t()> count;
    };
    const std::vector<Case> cases = {
        {"Store", 1, [&] { return world->store.list.size(); }},
        {"FishFactory", 2, [&] { return world->factory.list.size(); }},
        {"WoodFactory", 3, [&] { return world->factory.list.size(); }},
        {"MetalFactory", 4, [&] { return world->factory.list.size(); }},
        {"CrewHR", 5, [&] { return world->hr.list.size(); }},
        {"WeaponGenerator", 6, [&] { return world->weaponGenerator.list.size(); }},
        {"BattleTrigger", 7, [&] { return world->battleTrigger.list.size(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::size_t before = c.count();
        world->CreateData(c.key, c.slot);
        EXPECT_EQ(c.count(), before + 1);
        ASSERT_EQ(ChildrenOf(c.slot), 1u);
        EXPECT_EQ(slotObjects[static_cast<std::size_t>(c.slot)]->transform().GetChild(0)->gameObject().name,
                  c.key);
        EXPECT_EQ(BuildLog().back(), std::string(c.key) + "@" + std::to_string(c.slot));
    }

    // Index 1, since the fish factory was created just before it and went into the same list.
    const FactoryData& wood = *world->factory.list[1];
    EXPECT_EQ(wood.key, "WoodFactory");
    EXPECT_EQ(wood.itemData.type, "Wood");
    EXPECT_FALSE(wood.itemData.received);
    EXPECT_EQ(wood.slotID, 3);
    // Compares addresses: a building with its own copy would change values that the world never
    // saves.
    EXPECT_EQ(BuiltRecordUnder<FactoryData>(*slotObjects[3]), &wood);

    const WeaponGeneratorData& workshop = *world->weaponGenerator.list[0];
    EXPECT_EQ(workshop.level, 0);
    EXPECT_EQ(workshop.unlockGoldAmount, 30);
    ASSERT_EQ(workshop.receivedItemStacks.size(), 2u);
    EXPECT_TRUE(workshop.receivedItemStacks[0]->itemData.empty() &&
                workshop.receivedItemStacks[1]->itemData.empty());
    // Two separate stacks, not one listed twice, or items put on one would show up on the other.
    EXPECT_NE(workshop.receivedItemStacks[0], workshop.receivedItemStacks[1]);
}

TEST_F(WorldFixture, AnUnknownKeyOrTemplateIsLoggedAndSkipped) {
    auto world = StartWorld();
    platform::ScopedLogCapture log(false);
    world->CreateData("Lighthouse", 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Missing unlock item key Lighthouse"));
    EXPECT_EQ(ChildrenOf(0), 0u);
    EXPECT_TRUE(world->store.list.empty() && world->factory.list.empty());

    // A saved factory whose template is gone: the rest of the world still builds.
    FactoryData& odd = AddRecord(world->factory.list);
    odd.slotID = 1;
    odd.key = "Windmill";
    // Called directly with a record already in the list, the way a record from a save would
    // arrive, so CreateData's own key check is not involved.
    world->InstantiateFactory(odd);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Windmill"));
    EXPECT_EQ(ChildrenOf(1), 0u);
    // Lets two frames pass to show that the skipped building leaves nothing behind that fails
    // later.
    RunFrames(2);
}

TEST_F(WorldFixture, AnUnlockPointOpensOncePerSlotAndSharesTheDesignerRecord) {
    auto world = StartWorld();
    // The values set next are slot 4, nothing paid, a price of 6 and the key "Store".
    UnlockPointObject& entry = world->unlockPointHolder.store;
    *entry.data = {4, 0, 6, "Store", false};

    RecordView<UnlockPointData>* first = world->CreateUnlockPoint(entry);
    ASSERT_NE(first, nullptr);
    // The null result for the second call goes with a list that still has one record and a slot
    // that still has one child.
    EXPECT_EQ(world->CreateUnlockPoint(entry), nullptr);
    ASSERT_EQ(world->unlockPoint.list.size(), 1u);
    // Both pointers name the same record. That is why 6 gold paid through the building unlocks the
    // entry, and why resetting the holder also clears the amount in the world's list.
    EXPECT_EQ(world->unlockPoint.list[0], entry.data);
    EXPECT_EQ(ChildrenOf(4), 1u);
    EXPECT_EQ(BuildLog(), std::vector<std::string>{"UnlockPoint@4"});

    // Gold paid into the open point is the entry's gold.
    BuiltRecordUnder<UnlockPointData>(*slotObjects[4])->paidAmount = 6;
    EXPECT_TRUE(entry.IsUnlock());
    world->unlockPointHolder.SetPointsToDefault();
    EXPECT_EQ(world->unlockPoint.list[0]->paidAmount, 0);
    EXPECT_FALSE(entry.IsUnlock());
}

TEST_F(WorldFixture, AnUnlockPointOnAnOccupiedSlotIsRefusedButItsRecordStays) {
    auto world = StartWorld();
    // Any child makes the slot count as full for an unlock point, even a plain object that is no
    // building.
    engine().CreateObject("Crate", &slotObjects[2]->transform());
    UnlockPointObject& entry = world->unlockPointHolder.woodFactory;
    *entry.data = {2, 0, 30, "WoodFactory", false};

    platform::ScopedLogCapture log(false);
    EXPECT_EQ(world->CreateUnlockPoint(entry), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Slot is full!!"));
    // A null result does not mean that nothing changed: the record was added although no object
    // was built, and the crate is still the slot's only child.
    EXPECT_EQ(world->unlockPoint.list.size(), 1u);
    EXPECT_EQ(ChildrenOf(2), 1u);
    // Other buildings do not look: a building goes in beside whatever stands there.
    world->CreateData("Store", 2);
    EXPECT_EQ(ChildrenOf(2), 2u);
}

TEST_F(WorldFixture, HiredCrewFillTheSpawnPointsInOrderEachWithAHealthBar) {
    auto world = StartWorld(12, 5);
    EXPECT_EQ(world->GetMaxCrewNumber(), 5);
    for (int i = 0; i < 5; ++i) ASSERT_NE(world->CreateCrewData(), nullptr);

    // Spawn ids count from 0, so the fifth hire stands at point 4.
    const BotCrewData& fifth = *world->crew.list[4];
    EXPECT_EQ(fifth.botSpawnID, 4);
    EXPECT_EQ(fifth.crewData.weapon.type, WeaponType::None);
    EXPECT_TRUE(fifth.crewData.bagStackData.itemData.empty());
    platform::Transform* point = world->GetCrewSpawnPoint(4);
    ASSERT_NE(point, nullptr);
    // The bot comes first and its health bar second, both directly under the spawn point; the next
    // checks rely on that order.
    ASSERT_EQ(point->ChildCount(), 2u);
    EXPECT_EQ(point->GetChild(0)->gameObject().name, "BotCrew");
    EXPECT_EQ(point->GetChild(1)->gameObject().GetComponent<test::StandInHealthBar>()->target,
              &point->GetChild(0)->gameObject());
    // The bar is tied to the bot before the bot starts.
    const std::vector<std::string> lastHire(BuildLog().end() - 2, BuildLog().end());
    EXPECT_EQ(lastHire, (std::vector<std::string>{"HealthBar follows BotCrew", "BotCrew@4"}));
    // With five points the valid indexes are 0 to 4; one past the end and a negative index both
    // give null.
    EXPECT_EQ(world->GetCrewSpawnPoint(5), nullptr);
    EXPECT_EQ(world->GetCrewSpawnPoint(-1), nullptr);
}

TEST_F(WorldFixture, AHireAfterALossTakesTheFreedSpawnPoint) {
    auto world = StartWorld(12, 5);
    for (int i = 0; i < 3; ++i) ASSERT_NE(world->CreateCrewData(), nullptr);
    // A death takes the record out of the list; the others keep their places.
    std::erase_if(world->crew.list, [](const auto& record) { return record->botSpawnID == 1; });
    ASSERT_NE(world->CreateCrewData(), nullptr);
    ASSERT_NE(world->CreateCrewData(), nullptr);
    std::vector<int> ids;
    for (const auto& record : world->crew.list) ids.push_back(record->botSpawnID);
    // Three hires take 0, 1 and 2, and losing 1 leaves 0, 2. The next hire gets the lowest free
    // point, 1, and the one after it gets 3. New records go to the end of the list, so the ids are
    // not sorted.
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(WorldFixture, ALoadedWorldBuildsItsListsInAFixedOrderEachInStoredOrder) {
    {
        // The records are added in nearly the reverse of the build order, so the expected log
        // cannot simply mirror the order of these calls. This world ends with the block, and
        // StartWorld then has only the store to read from.
        DataManager saved(engine());
        AddRecord(saved.battleTrigger.list).slotID = 10;
        AddRecord(saved.weaponGenerator.list).slotID = 7;
        AddRecord(saved.crew.list).botSpawnID = 0;
        FactoryData& factory = AddRecord(saved.factory.list);
        factory.slotID = 2;
        factory.key = "MetalFactory";
        AddRecord(saved.hr.list).slotID = 5;
        // Slot 3 goes in before slot 1, and unlock point 9 before 0, to tell stored order from
        // slot order.
        AddRecord(saved.store.list).slotID = 3;
        AddRecord(saved.store.list).slotID = 1;
        AddRecord(saved.unlockPoint.list).slotID = 9;
        AddRecord(saved.unlockPoint.list).slotID = 0;
        saved.SaveToPrefsStore();
        prefs().SetInt("login", 0);
    }
    auto world = StartWorld();
    EXPECT_EQ(BuildLog(), (std::vector<std::string>{"UnlockPoint@9", "UnlockPoint@0", "Store@3", "Store@1",
                                                    "CrewHR@5", "MetalFactory@2", "HealthBar follows BotCrew",
                                                    "BotCrew@0", "WeaponGenerator@7", "BattleTrigger@10"}));
    // Each building holds the loaded record itself.
    EXPECT_EQ(BuiltRecordUnder<StoreData>(*slotObjects[1]), world->store.list[1].get());
    EXPECT_EQ(BuiltRecordUnder<BotCrewData>(world->GetCrewSpawnPoint(0)->gameObject()),
              world->crew.list[0].get());
}

}  // namespace
}  // namespace driftwood::core
