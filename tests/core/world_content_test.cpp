// The raft's designer data in content/world.json: it loads cleanly and keeps the tutorial going.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <sstream>

#include "core/raft_layout.hpp"
#include "core/unlock_item_keys.hpp"
#include "core/unlock_point_holder.hpp"
#include "platform/content/content.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/signals/signal_registry.hpp"

namespace driftwood::core {
namespace {

// Reads the raft's content/world.json from the source tree and holds its prices, slots, spacing
// and lists to the rules the game depends on. WorldFileText supplies the text, Content parses it,
// and UnlockPointHolder and RaftLayout take their parts from that Content and report faults back
// into its error list. The fixture repeats this before each of its tests, while the last test uses
// a broken text of its own and expects the faults by name. A file that cannot be opened gives an
// empty text.
std::string WorldFileText() {
    std::ifstream in(std::filesystem::path(DRIFTWOOD_SOURCE_DIR) / "content" / "world.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WorldContentTest : public ::testing::Test {
  protected:
    // The error list is checked again at the end because the holder and the layout add their own
    // findings to it while loading. A failed ASSERT here keeps the test body from running on
    // half-loaded data.
    void SetUp() override {
        ASSERT_TRUE(content.LoadText("world", WorldFileText())) << ::testing::PrintToString(content.Errors());
        holder.Load(content);
        layout = RaftLayout::Load(content);
        ASSERT_TRUE(content.Errors().empty()) << ::testing::PrintToString(content.Errors());
    }
    const UnlockPointData& Entry(const UnlockPointObject& entry) { return *entry.data; }

    // Declared before content, which keeps its address: members are built in this order and
    // destroyed in reverse, so the registry outlives its user.
    platform::SignalRegistry signals;
    platform::Content content{&signals};
    UnlockPointHolder holder;
    RaftLayout layout;
};

TEST_F(WorldContentTest, TheFirstTenCoinsPayForTheFishFactoryAndTheStore) {
    // The prices are added up because both are paid from the same ten coins: 4 and 6 would pass, 5
    // and 6 would not.
    EXPECT_LE(Entry(holder.fishFactory).unlockGoldAmount + Entry(holder.store).unlockGoldAmount, 10);
}

TEST_F(WorldContentTest, EachEntryBuildsWhatItsNameSaysAndOnlyTheSecondFactoriesAreAdvertisementOffers) {
    struct Case {
        // Refers to the fixture's holder, so the table reads the loaded entries and not copies.
        const UnlockPointObject& entry;
        const char* key;
        bool rewarded;
    };
    const std::vector<Case> cases = {
        {holder.battleTrigger, "BattleTrigger", false},
        {holder.fishFactory, "FishFactory", false},
        {holder.secondFishFactory, "FishFactory", true},
        {holder.woodFactory, "WoodFactory", false},
        {holder.secondWoodFactory, "WoodFactory", true},
        {holder.metalFactory, "MetalFactory", false},
        {holder.secondMetalFactory, "MetalFactory", true},
        {holder.hr, "CrewHR", false},
        {holder.weaponGenerator, "WeaponGenerator", false},
        {holder.store, "Store", false},
        {holder.secondStore, "Store", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Entry(c.entry).unlockItemKey, c.key);
        EXPECT_EQ(Entry(c.entry).rewarded, c.rewarded);
        // A designer entry starts unpaid; an amount here would make the point cheaper than its
        // price says.
        EXPECT_EQ(Entry(c.entry).paidAmount, 0);
        EXPECT_LT(Entry(c.entry).slotID, static_cast<int>(layout.slots.size()));
    }
}

TEST_F(WorldContentTest, PricesRiseStepByStepInTheOrderTheTutorialOpensThePoints) {
    // The array, not the file, sets the order. Each price must be strictly above the one before
    // it, so a new price has to fit between both neighbours, and equal prices fail.
    const UnlockPointObject* order[] = {&holder.fishFactory,
                                        &holder.store,
                                        &holder.hr,
                                        &holder.battleTrigger,
                                        &holder.secondFishFactory,
                                        &holder.secondStore,
                                        &holder.woodFactory,
                                        &holder.secondWoodFactory,
                                        &holder.weaponGenerator,
                                        &holder.metalFactory,
                                        &holder.secondMetalFactory};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_GT(order[i]->data->unlockGoldAmount, order[i - 1]->data->unlockGoldAmount) << "step " << i;
}

TEST_F(WorldContentTest, TheDeckHasRoomForEveryBuildingAndEveryCrewPlace) {
    // One slot for each entry at least, as two entries may not share a slot.
    EXPECT_GE(layout.slots.size(), UnlockPointHolder::EntryCount);
    EXPECT_EQ(layout.crewSpawnPoints.size(), 7u);
    // A raft about 12 m wide and 16 m long; buildings about 2.5 m across.
    for (const auto& p : layout.slots) EXPECT_TRUE(std::abs(p.x) <= 6.0f && std::abs(p.z) <= 8.0f);
    // Starting b at a + 1 takes each pair once and never measures a slot against itself, where the
    // distance of 0 would fail.
    for (std::size_t a = 0; a < layout.slots.size(); ++a)
        for (std::size_t b = a + 1; b < layout.slots.size(); ++b)
            EXPECT_GE(glm::distance(layout.slots[a], layout.slots[b]), 2.5f) << a << " and " << b;
    for (const auto& spawn : layout.crewSpawnPoints)
        for (const auto& slot : layout.slots) EXPECT_GE(glm::distance(spawn, slot), 1.5f);

    const platform::IntList* crewPrices = signals.FindIntList("crewPricingValueList");
    // ASSERT and not EXPECT, since the pointer is used on the next line.
    ASSERT_NE(crewPrices, nullptr);
    // There must be at least as many prices as spawn points, so a full crew of seven needs seven.
    EXPECT_GE(crewPrices->Count(), layout.crewSpawnPoints.size());
    for (int price : *crewPrices) EXPECT_GT(price, 0) << "a free candidate sails away unhired";
    const platform::IntList* workshop = signals.FindIntList("weaponGeneratorUpgradeCost");
    ASSERT_NE(workshop, nullptr);
    EXPECT_FALSE(workshop->Empty());
    ASSERT_NE(signals.FindSharedFloat("crewHrSpawnInterval"), nullptr);
    EXPECT_GT(signals.FindSharedFloat("crewHrSpawnInterval")->Value(), 0.0f);
}

TEST(WorldContentErrorsTest, BrokenEntriesAreReportedByFileAndField) {
    platform::SignalRegistry signals;
    platform::Content content(&signals);
    platform::ScopedLogCapture quiet(false);
    // Loading succeeds because the text is well-formed JSON; the faults lie in single fields. The
    // raft has slots 0 and 1 only, two entries claim slot 1, and one price is given for two spawn
    // points.
    ASSERT_TRUE(content.LoadText("world", R"({
        "raft": {"slots": [[0,0,0],[1,0,0]], "crewSpawnPoints": [[0,0,0],[1,0,0]]},
        "unlockPoints": {
            "fishFactory": {"slotID": 1, "unlockGoldAmount": 4, "unlockItemKey": "Fishery", "rewarded": false},
            "store": {"slotID": 1, "unlockGoldAmount": 0, "unlockItemKey": "Store", "rewarded": false},
            "hr": {"slotID": 7, "unlockGoldAmount": 3, "unlockItemKey": "CrewHR", "rewarded": false},
            "weaponGenerator": {"slotID": 0, "unlockGoldAmount": 3, "unlockItemKey": "WeaponGenerator", "rewarded": "no"}
        },
        "lists": {"crewPricingValueList": {"type": "int", "values": [5]}}
    })"));
    UnlockPointHolder holder;
    holder.Load(content);
    // The layout itself is not needed here; the call is made for the errors it adds to content.
    RaftLayout::Load(content);
    std::string errors;
    // Joined into one text so that the order of the reports does not matter and each expected line
    // can be found as a part of it.
    for (const auto& e : content.Errors()) errors += e + "\n";
    // When two entries claim one slot, the later one is blamed: store is reported and fishFactory
    // named as the holder. An entry left out entirely, such as battleTrigger, is reported through
    // its missing slotID.
    for (const char* expected :
         {"content/world.json: unlockPoints.fishFactory.unlockItemKey: unknown unlock item key \"Fishery\"",
          "content/world.json: unlockPoints.store.unlockGoldAmount: must be at least 1",
          "content/world.json: unlockPoints.store.slotID: slot 1 is already used by fishFactory",
          "content/world.json: unlockPoints.weaponGenerator.rewarded: expected true or false",
          "content/world.json: unlockPoints.hr.slotID: no slot 7",
          "content/world.json: unlockPoints.battleTrigger.slotID: missing",
          "content/world.json: lists.crewPricingValueList",
          "content/world.json: lists.weaponGeneratorUpgradeCost"})
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n" << errors;
}

}  // namespace
}  // namespace driftwood::core
