// The saved world: first run, loading, saving, and how broken saves read.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/item_types.hpp"
#include "core/saved_keys.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/memory_prefs_store.hpp"
#include "support/saved_keys.hpp"
#include "world_test_support.hpp"

namespace driftwood::core {
namespace {

using test::WorldFixture;

// Passes everything to a memory store and remembers the order of writes and flushes, and the keys read.
class RecordingPrefs final : public platform::PrefsStore {
  public:
    bool HasKey(std::string_view key) const override {
        // Noted before the lookup, so a key counts as read even when the store doesn't hold it.
        reads.emplace(key);
        return store.HasKey(key);
    }
    int GetInt(std::string_view key, int fallback) const override {
        reads.emplace(key);
        return store.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, int value) override {
        calls.emplace_back(key);
        store.SetInt(key, value);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        reads.emplace(key);
        return store.GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        calls.emplace_back(key);
        store.SetString(key, value);
    }
    // Deletions pass through unrecorded; `calls` lists writes and flushes alone.
    void DeleteKey(std::string_view key) override { store.DeleteKey(key); }
    void DeleteAll() override { store.DeleteAll(); }
    bool Flush() override {
        // The marker shares the list with the written keys, which lets a test see whether the
        // flush came after the last write.
        calls.emplace_back("<flush>");
        return true;
    }
    std::vector<std::string> Keys() const override { return store.Keys(); }
    std::optional<platform::PrefKind> Kind(std::string_view key) const override {
        // Asking for a key's kind counts as reading it, like HasKey and the getters.
        reads.emplace(key);
        return store.Kind(key);
    }

    platform::MemoryPrefsStore store;
    std::vector<std::string> calls;
    // Mutable because the reading methods are const and still have to note their keys.
    mutable std::set<std::string> reads;
};

// The order of these lists matters as well as their contents: one test compares it with the order
// in which a save writes.
const std::vector<std::string>& kIntKeys = driftwood::testing::kSavedIntKeys;
const std::vector<std::string>& kJsonKeys = driftwood::testing::kSavedJsonKeys;

// Searches depth first through objects and arrays. In {"a":[{"view":1}]} it goes from the object
// into "a", through the array into the inner object, and finds "view" there. Numbers, texts and
// null have no members and give false.
bool HasMemberNamed(const platform::Json& json, const std::string& name) {
    if (json.is_object())
        for (const auto& [key, value] : json.items())
            if (key == name || HasMemberNamed(value, name)) return true;
    if (json.is_array())
        for (const auto& value : json)
            if (HasMemberNamed(value, name)) return true;
    return false;
}

std::shared_ptr<StackItemData> Item(const char* type, bool received, bool collectable = false) {
    auto item = std::make_shared<StackItemData>();
    *item = {type, received, collectable};
    return item;
}

// A world with something in every list and every value away from its default.
void FillWorld(DataManager& world) {
    world.sound.Set(false);
    world.vibration.Set(false);
    world.playerLevel.Set(6);
    world.clientLevel.Set(2);
    world.onBoarding = false;
    world.didUsedTrashBin = true;
    world.playerGoldAmount.Set(37);
    world.battleID.Set(3);
    world.isUpgradeActive.Set(true);
    world.crewStackSizeUpgradeIndex.Set(2);
    world.shieldUpgradeLevel.Set(1);
    world.canUpgradeWoodStack.Set(true);

    world.groundGoldStack.itemData = {Item(ItemTypes::Gold, true)};
    world.playerCrewData.weapon.type = WeaponType::SwordShield;
    // The two items have opposite flags, so mixing up received and collectable on the way through
    // the store would show.
    world.playerCrewData.bagStackData.itemData = {Item(ItemTypes::Fish, true, false),
                                                  Item(ItemTypes::Wood, false, true)};

    UnlockPointData& point = AddRecord(world.unlockPoint.list);
    // Filled by position: a change in the order of the struct's fields would shift these values.
    point = {9, 3, 40, "WoodFactory", false};

    StoreData& store = AddRecord(world.store.list);
    store.slotID = 3;
    store.stack.itemData = {Item(ItemTypes::Gold, true), Item(ItemTypes::Gold, false)};
    for (int pay : {5, 8}) {
        ClientData& client = AddRecord(store.clients);
        client.paymentGold = pay;
        // The amounts differ per client, 5 - 4 = 1 and 8 - 4 = 4, so clients that came back
        // swapped or merged would be noticed.
        AddRecord(client.orderList) = {ItemTypes::Fish, pay - 4};
        AddRecord(client.orderList) = {ItemTypes::Wood, 0};
    }
    store.clients[0]->stack.itemData = {Item(ItemTypes::Fish, true)};

    FactoryData& factory = AddRecord(world.factory.list);
    factory.slotID = 2;
    factory.key = "FishFactory";
    factory.itemData.type = ItemTypes::Fish;
    factory.stack.itemData = {Item(ItemTypes::Fish, true)};

    // AddRecord returns the new record, so the inner call adds an hr entry and the outer one adds
    // a crew to it.
    AddRecord(AddRecord(world.hr.list).crews).payment = 4;

    BotCrewData& bot = AddRecord(world.crew.list);
    bot.botSpawnID = 0;
    bot.crewData.weapon.type = WeaponType::Sword;

    WeaponGeneratorData& workshop = AddRecord(world.weaponGenerator.list);
    workshop.slotID = 7;
    workshop.level = 1;
    workshop.unlockGoldAmount = 11;
    StackData& first = AddRecord(workshop.receivedItemStacks);
    first.itemData = {Item(ItemTypes::Fish, true), Item(ItemTypes::Fish, true), Item(ItemTypes::Wood, true)};
    // A second stack is left empty on purpose: it must come back as an empty entry and not be
    // dropped from the list.
    AddRecord(workshop.receivedItemStacks);

    AddRecord(world.battleTrigger.list).slotID = 10;

    world.chapterStatus.chapterNumber = 2;
    world.chapterStatus.enemyDefeatStatuses = {true, false, false, false, false};
    AddRecord(AddRecord(world.chapterStatus.enemyRaftData).crewData).weapon.type =
        WeaponType::SwordShieldHelmet;
}

TEST_F(WorldFixture, FirstRunWritesLoginAndStartsWithTenCoinsAndNothingBuilt) {
    // Planted before the start so that the last check means something: starting the world has to
    // put the initial value back to 0.
    signals().GetSharedInt("playerGoldAmount").SetInitialValue(5);
    auto world = StartWorld();

    // The first run writes the login mark alone; the ten coins exist just in memory until a save.
    EXPECT_EQ(prefs().Keys(), std::vector<std::string>{"login"});
    // The fallback of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(prefs().GetInt("login", -1), 0);
    ASSERT_EQ(world->groundGoldStack.itemData.size(), 10u);
    for (const auto& item : world->groundGoldStack.itemData) {
        EXPECT_EQ(item->type, "Gold");
        EXPECT_FALSE(item->received);
        EXPECT_FALSE(item->collectableFromGround);
    }
    EXPECT_EQ(world->chapterStatus.chapterNumber, 1);
    EXPECT_EQ(world->chapterStatus.enemyDefeatStatuses, std::vector<bool>(5, false));
    EXPECT_TRUE(world->unlockPoint.list.empty());
    EXPECT_TRUE(test::BuildLog().empty());
    for (int slot = 0; slot < 12; ++slot) EXPECT_EQ(ChildrenOf(slot), 0u);
    EXPECT_TRUE(world->sound.Value() && world->music.Value() && world->vibration.Value());
    EXPECT_TRUE(world->onBoarding);
    EXPECT_EQ(world->playerGoldAmount.InitialValue(), 0);
}

TEST_F(WorldFixture, AStoreHoldingOnlyLoginLoadsAnEmptyWorldAtTheStart) {
    // The login key marks a store that has been used before, so the start loads instead of setting
    // up a new world. That is why there are no ten coins here and the defeat list is empty, not
    // five times false.
    prefs().SetInt("login", 0);
    // Whatever the values held before, the load replaces them.
    signals().GetSharedBool("sound").Set(false);
    signals().GetSharedInt("playerLevel").Set(4);
    signals().GetSharedInt("playerGoldAmount").Set(9);
    auto world = StartWorld();

    EXPECT_TRUE(world->sound.Value() && world->music.Value() && world->vibration.Value());
    EXPECT_EQ(world->playerLevel.Value(), 0);
    EXPECT_EQ(world->playerGoldAmount.Value(), 0);
    EXPECT_TRUE(world->onBoarding);
    EXPECT_FALSE(world->didUsedTrashBin);
    EXPECT_TRUE(world->groundGoldStack.itemData.empty());
    EXPECT_EQ(world->chapterStatus.chapterNumber, 1);
    EXPECT_TRUE(world->chapterStatus.enemyDefeatStatuses.empty());
    EXPECT_TRUE(world->chapterStatus.enemyRaftData.empty());
    EXPECT_TRUE(world->unlockPoint.list.empty() && world->store.list.empty() && world->factory.list.empty() &&
                world->hr.list.empty() && world->crew.list.empty() && world->weaponGenerator.list.empty() &&
                world->battleTrigger.list.empty());
    EXPECT_TRUE(test::BuildLog().empty());
}

TEST_F(WorldFixture, SaveWritesEveryKeyInOrderThenFlushes) {
    RecordingPrefs recording;
    // Swapped in before the DataManager is made, so the recorder is in place from its construction
    // on.
    engine().services().prefs = &recording;
    DataManager world(engine());
    world.SaveToPrefsStore();

    // The expected order is whole numbers, then JSON texts, then saveInfo, with the flush at the
    // very end.
    std::vector<std::string> expected = kIntKeys;
    expected.insert(expected.end(), kJsonKeys.begin(), kJsonKeys.end());
    expected.push_back("saveInfo");
    expected.push_back("<flush>");
    // Comparing the full list also catches a key written twice or an extra flush.
    EXPECT_EQ(recording.calls, expected);
    // Put back before `recording` goes out of scope, or the engine would be left with a pointer to
    // a dead local.
    engine().services().prefs = &prefs();
}

// The table is the whole saved world: a key the load reads that no save writes (or the reverse)
// would start afresh, or be written for nothing, on every run.
TEST_F(WorldFixture, TheLoadReadsExactlyTheKeysTheSaveWrites) {
    RecordingPrefs recording;
    engine().services().prefs = &recording;
    DataManager world(engine());
    FillWorld(world);
    world.SaveToPrefsStore();
    // As a set this drops order and repeats, which don't matter here; the flush marker goes next
    // because it is no key.
    std::set<std::string> written(recording.calls.begin(), recording.calls.end());
    written.erase("<flush>");

    // Forgets whatever was read while the first world was made and saved, so that the set holds
    // the second world's reads.
    recording.reads.clear();
    DataManager loaded(engine());
    loaded.LoadFromPrefsStore();
    EXPECT_EQ(recording.reads, written);

    // saveInfo is written by the save but isn't listed in SavedKeys(), so it is added by hand.
    std::set<std::string> table{"saveInfo"};
    for (const SavedKey& key : SavedKeys()) table.emplace(key.name);
    EXPECT_EQ(written, table);
    engine().services().prefs = &prefs();
}

TEST_F(WorldFixture, SavedWorldLoadsBackTheSame) {
    auto world = StartWorld();
    FillWorld(*world);
    world->SaveToPrefsStore();
    // A copy, taken before anything else touches the store; the second half of the test compares
    // against it.
    const auto saved = prefs().Values();

    for (const auto& key : kJsonKeys) {
        SCOPED_TRACE(key);
        auto json = platform::ParseJson(std::get<std::string>(saved.at(key)));
        ASSERT_TRUE(json);
        // "view" links a record to its object in the running scene, which has no meaning in a
        // later run.
        EXPECT_FALSE(HasMemberNamed(*json, "view"));
    }
    // rfind with position 0 tests for a prefix: the text must begin with the weapon, and
    // SwordShield is stored as the number 2.
    EXPECT_EQ(std::get<std::string>(saved.at("playerCrewData")).rfind(R"({"weapon":{"type":2},)", 0), 0u);

    // The shared values live in the registry by name and outlast a DataManager. Without the reset
    // the second world would find 37 gold there already, and the check would pass even if the load
    // did nothing.
    signals().ResetAll();
    DataManager loaded(engine());
    loaded.LoadFromPrefsStore();

    // The corners that matter, one by one...
    ASSERT_EQ(loaded.store.list.size(), 1u);
    const StoreData& store = *loaded.store.list[0];
    ASSERT_EQ(store.clients.size(), 2u);
    EXPECT_EQ(store.clients[0]->paymentGold, 5);
    EXPECT_EQ(store.clients[1]->paymentGold, 8);
    EXPECT_EQ(store.clients[1]->orderList[0]->amount, 4);
    EXPECT_EQ(store.stack.itemData.size(), 2u);
    const WeaponGeneratorData& workshop = *loaded.weaponGenerator.list[0];
    ASSERT_EQ(workshop.receivedItemStacks.size(), 2u);
    EXPECT_EQ(workshop.receivedItemStacks[0]->itemData.size(), 3u);
    EXPECT_EQ(workshop.receivedItemStacks[1]->itemData.size(), 0u);
    const auto& bag = loaded.playerCrewData.bagStackData.itemData;
    ASSERT_EQ(bag.size(), 2u);
    EXPECT_TRUE(bag[0]->received);
    EXPECT_FALSE(bag[0]->collectableFromGround);
    EXPECT_EQ(loaded.playerCrewData.weapon.type, WeaponType::SwordShield);
    EXPECT_EQ(loaded.playerGoldAmount.Value(), 37);
    EXPECT_TRUE(loaded.didUsedTrashBin);

    // ...and the whole: saving the loaded world writes the very same store.
    platform::MemoryPrefsStore again;
    // An empty store, so whatever it holds afterwards comes from this save.
    engine().services().prefs = &again;
    loaded.SaveToPrefsStore();
    engine().services().prefs = &prefs();
    auto expected = saved;
    // The login mark was written by the start of the world and not by a save, so the second store
    // lacks it.
    expected.erase("login");
    // The wall clock of the save may have moved on.
    expected.erase("saveInfo");
    auto written = again.Values();
    written.erase("saveInfo");
    EXPECT_EQ(written, expected);
}

// The keys of the store holding a copy of `key` kept aside, and what the last one holds.
std::vector<std::string> KeptAside(const platform::MemoryPrefsStore& store, const std::string& key,
                                   std::string* lastText = nullptr) {
    // Matches names that begin with the key and ".unreadable-", whatever follows: for
    // "factoryData" the plain key itself is skipped. Copies that aren't text are still counted but
    // leave `lastText` alone, and with several text copies the last one in the store's order wins.
    std::vector<std::string> found;
    for (const auto& [name, value] : store.Values()) {
        if (name.rfind(key + ".unreadable-", 0) != 0) continue;
        found.push_back(name);
        if (lastText && std::holds_alternative<std::string>(value)) *lastText = std::get<std::string>(value);
    }
    return found;
}

// Damaged stores, key by key: the damaged text is kept aside before the next save replaces it, and
// only that key starts afresh.
TEST_F(WorldFixture, AnUnreadableSavedTextIsKeptAsideAndOnlyItsKeyStartsAfresh) {
    DataManager original(engine());
    FillWorld(original);
    // Only the JSON texts of this store are used, as the model of what a key holds after starting
    // afresh.
    platform::MemoryPrefsStore fresh;
    engine().services().prefs = &fresh;
    DataManager(engine()).SaveToPrefsStore();  // the texts of new records
    engine().services().prefs = &prefs();

    for (const auto& key : kJsonKeys) {
        // The texts cover different kinds of damage, among them JSON that breaks off and JSON that
        // parses but is an array where an object belongs.
        for (const char* broken : {"{\"list\":[", "[1,2]", ""}) {
            SCOPED_TRACE(key + " <- " + broken);
            // Makes the whole store good again first, so that the one key damaged next is the sole
            // fault the load meets.
            original.SaveToPrefsStore();
            prefs().SetString(key, broken);
            // Clears the copies left by the previous text, or the count of 1 below would fail from
            // the second text on. KeptAside returns its own list, so deleting from the store
            // during the loop is fine.
            for (const auto& aside : KeptAside(prefs(), key)) prefs().DeleteKey(aside);
            platform::ScopedLogCapture log(false);
            DataManager loaded(engine());
            loaded.LoadFromPrefsStore();
            EXPECT_TRUE(log.Contains(platform::LogLevel::Warn, key));
            EXPECT_EQ(loaded.KeysLostOnLoad(), std::vector<std::string>{key});
            loaded.SaveToPrefsStore();
            // The save has replaced the damaged text with that of a new record.
            EXPECT_EQ(prefs().GetString(key), fresh.GetString(key));
            std::string kept;
            EXPECT_EQ(KeptAside(prefs(), key, &kept).size(), 1u);
            EXPECT_EQ(kept, broken) << "the original text survives the save";
            EXPECT_EQ(loaded.playerGoldAmount.Value(), 37) << "the other keys load as saved";
        }
    }
}

TEST_F(WorldFixture, WhatFitsOfADamagedTextIsKeptAndNumbersAreBounded) {
    prefs().SetInt("login", 0);
    // One good factory and one entry that is not a factory; gold stored as text; levels below 0.
    prefs().SetString("factoryData", R"({"list":[{"slotID":3,"key":"FishFactory"},7]})");
    // Text under a key that should hold a whole number: it reads as 0 and the text is kept aside.
    prefs().SetString("playerGoldAmount", "lots");
    prefs().SetInt("playerLevel", -4);
    prefs().SetString("groundGoldStack", R"({"itemData":[{"type":"Gold","received":"yes"}]})");
    DataManager loaded(engine());
    loaded.LoadFromPrefsStore();
    // The entry 7 is dropped and the factory before it stays. Because something was lost, the text
    // is still kept aside, as the last loop checks.
    ASSERT_EQ(loaded.factory.list.size(), 1u);
    EXPECT_EQ(loaded.factory.list[0]->slotID, 3);
    EXPECT_EQ(loaded.groundGoldStack.itemData.size(), 1u)
        << "the coin stays; only its bad flag reads as default";
    EXPECT_EQ(loaded.playerGoldAmount.Value(), 0);
    EXPECT_EQ(loaded.playerLevel.Value(), 0);
    for (const char* key : {"factoryData", "playerGoldAmount", "groundGoldStack"})
        EXPECT_EQ(KeptAside(prefs(), key).size(), 1u) << key;

    // Gold saturates at the top instead of wrapping round.
    loaded.playerGoldAmount.Set(std::numeric_limits<int>::max());
    // A plain int addition would overflow here, which is undefined in C++, so Add has to stop at
    // the limit.
    loaded.playerGoldAmount.Add(1);
    EXPECT_EQ(loaded.playerGoldAmount.Value(), std::numeric_limits<int>::max());
}

TEST_F(WorldFixture, ASaveFromANewerGameIsNeitherLoadedNorSavedOver) {
    // With the login mark present the start has to look at the saved data instead of treating this
    // as a first run.
    prefs().SetInt("login", 0);
    prefs().SetInt("playerGoldAmount", 500);
    // This game writes version 1, so 99 stands for a save from a later one.
    prefs().SetString("saveInfo", R"({"version":99,"gameSeconds":10.0,"savedAt":1})");
    const auto before = prefs().Values();
    platform::ScopedLogCapture log(false);
    auto world = StartWorld();
    EXPECT_TRUE(world->SavesRefused());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "newer version"));
    // A real change, so the refusal below can't be put down to there being nothing to save.
    world->playerGoldAmount.Set(1);
    world->SaveToPrefsStore();
    EXPECT_FALSE(world->SaveIfChanged());
    // The whole store is compared: the gold is still 500, and neither a key nor a copy has been
    // added.
    EXPECT_EQ(prefs().Values(), before);
}

TEST_F(WorldFixture, SaveInfoCountsGameTimeAcrossRunsAndTheAutosaveSavesOnlyChanges) {
    auto world = StartWorld();
    RunFor(12.5);
    world->SaveToPrefsStore();
    auto info = platform::ParseJson(prefs().GetString("saveInfo"));
    ASSERT_TRUE(info);
    EXPECT_EQ((*info)["version"], 1);
    // The tolerance allows for time moving in whole frames.
    EXPECT_NEAR((*info)["gameSeconds"].get<double>(), 12.5, 0.02);
    EXPECT_GT((*info)["savedAt"].get<std::int64_t>(), 1700000000);

    // Counted after the explicit save, so the comparison below sees just what SaveIfChanged
    // flushes.
    const std::size_t flushes = prefs().FlushCount();
    EXPECT_FALSE(world->SaveIfChanged()) << "nothing changed";
    world->playerGoldAmount.Add(3);
    EXPECT_TRUE(world->SaveIfChanged());
    EXPECT_EQ(prefs().FlushCount(), flushes + 1);
    prefs().SetFlushFails(true);
    EXPECT_TRUE(world->SaveIfChanged()) << "a failing store is retried although nothing changed";
    prefs().SetFlushFails(false);

    // The world was built on the engine, so it is destroyed before the engine is replaced.
    world.reset();
    RestartEngine();
    // The registrations went with the old engine and have to be made again before the world
    // starts.
    test::RegisterAllStandIns(engine());
    auto again = StartWorld();
    RunFor(2.0);
    // 12.5 s from the first run plus 2.0 s from this one.
    EXPECT_NEAR(again->GameSeconds(), 14.5, 0.05) << "game time goes on from the save";
}

TEST_F(WorldFixture, StoredBoolsAreTrueOnlyForOneExceptTheTrashBinFlag) {
    struct Case {
        const char* key;
        // A function per key, because some flags are shared values and others plain bools of the
        // world.
        std::function<bool(DataManager&)> read;
    };
    const std::vector<Case> cases = {
        {"sound", [](DataManager& w) { return w.sound.Value(); }},
        {"music", [](DataManager& w) { return w.music.Value(); }},
        {"vibration", [](DataManager& w) { return w.vibration.Value(); }},
        {"onboarding", [](DataManager& w) { return w.onBoarding; }},
        {"isUpgradeActive", [](DataManager& w) { return w.isUpgradeActive.Value(); }},
        {"canUpgradeSword", [](DataManager& w) { return w.canUpgradeSword.Value(); }},
        {"canUpgradeShield", [](DataManager& w) { return w.canUpgradeShield.Value(); }},
        {"canUpgradeHelmet", [](DataManager& w) { return w.canUpgradeHelmet.Value(); }},
        {"canUpgradeWoodStack", [](DataManager& w) { return w.canUpgradeWoodStack.Value(); }},
        {"canUpgradeMetalStack", [](DataManager& w) { return w.canUpgradeMetalStack.Value(); }},
        {"didUseTrashBin", [](DataManager& w) { return w.didUsedTrashBin; }},
    };
    // Indexed by `i` in step with the values of the inner loop, so both lists must keep the same
    // order.
    const bool trashBinRule[] = {false, true, true, true};  // stored 0, 1, 2, -1
    for (const auto& c : cases) {
        const bool lenient = std::string(c.key) == "didUseTrashBin";
        int i = 0;
        for (int stored : {0, 1, 2, -1}) {
            SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(stored));
            prefs().SetInt(c.key, stored);
            DataManager world(engine());
            world.LoadFromPrefsStore();
            // A stored 2 shows the difference: sound reads it as false since it isn't 1, while the
            // trash bin flag reads any of the non-zero values tried here as true.
            EXPECT_EQ(c.read(world), lenient ? trashBinRule[i] : stored == 1);
            ++i;
        }
        // Removed so that the next flag is tested without this one in the store.
        prefs().DeleteKey(c.key);
    }
}

TEST_F(WorldFixture, LoadingSetsSharedValuesThroughTheirSetters) {
    prefs().SetInt("music", 0);
    prefs().SetInt("playerGoldAmount", 12);
    DataManager world(engine());
    // Set to the opposite of the stored 0, so that the load has a change to report.
    world.music.Set(true);
    std::vector<int> goldSeen;
    int musicChanges = 0;
    // Subscribed just before the load, so earlier changes don't count. Both subscriptions are held
    // in variables to the end of the test.
    auto goldSub = world.playerGoldAmount.OnChanged([&](int v) { goldSeen.push_back(v); });
    auto musicSub = world.music.OnChanged([&](bool) { ++musicChanges; });
    world.LoadFromPrefsStore();
    // One notice with the final value: a load that first reset the gold and then set it could give
    // 0 and 12.
    EXPECT_EQ(goldSeen, std::vector<int>{12});
    EXPECT_EQ(musicChanges, 1);
    // The same objects every other holder of the names sees.
    EXPECT_EQ(&world.playerGoldAmount, &signals().GetSharedInt("playerGoldAmount"));
}

}  // namespace
}  // namespace driftwood::core
