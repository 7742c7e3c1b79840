// Saves nobody's game could have written: huge counts, values that would overflow, lists longer than
// the raft, texts that are not UTF-8, versions of every kind. Each loads bounded, with one line
// naming key and field and the original kept aside, or is refused with the store untouched.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/save_info.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/storage/memory_prefs_store.hpp"
#include "world_test_support.hpp"

namespace driftwood::core {
namespace {

using test::WorldFixture;

// Puts damaged or extreme saves into an in-memory prefs store, loads a world from them and checks
// the values, the log and the store afterwards. Each case clears the store and writes its save
// first, then starts the log capture, then calls Load, so the captured lines belong to that load.
// HostileSaveTest supplies the limits and anchors the worlds are built with, while KeptAsideAs
// looks for the copy of the original text. Engine objects are destroyed at the end of each looped
// case, so the next one starts with new anchors.
constexpr int kHostileSlots = 12;
constexpr int kHostileSpawnPoints = 5;
constexpr int kHostileIntMax = std::numeric_limits<int>::max();

// `count` copies of `element`, with "#" replaced by the index.
std::string RepeatedEntries(const std::string& element, int count) {
    // Only the first "#" of each copy is replaced, and an element without one, such as "true", is
    // repeated unchanged. The caller adds the brackets: {"slotID":#} with a count of 3 gives
    // {"slotID":0},{"slotID":1},{"slotID":2}. A count of 0 gives an empty text.
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string one = element;
        if (auto at = one.find('#'); at != std::string::npos) one.replace(at, 1, std::to_string(i));
        out += (i ? "," : "") + one;
    }
    return out;
}

// A copy is found by the start of its name, key.label-, and whatever follows the dash is ignored.
// The first matching name decides the result, so a second copy under the same key and label would
// not be looked at. An int value is compared as decimal text, which lets callers pass every
// original as a string.
bool KeptAsideAs(const platform::MemoryPrefsStore& store, const std::string& key, const std::string& label,
                 const std::string& original) {
    for (const auto& [name, value] : store.Values())
        if (name.rfind(key + "." + label + "-", 0) == 0)
            return std::holds_alternative<std::string>(value)
                       ? std::get<std::string>(value) == original
                       : std::to_string(std::get<int>(value)) == original;
    return false;
}

// Joins the captured messages, one to a line, so a failed expectation shows what was really
// logged.
std::string LoggedText(const platform::ScopedLogCapture& log) {
    std::string all;
    for (const auto& line : log.Lines()) all += line.message + "\n";
    return all;
}

class HostileSaveTest : public WorldFixture {
  protected:
    // Limits and slots are handed over before Init, so the world has both when Init runs. Each
    // call makes new anchors and points slotObjects at them; a second call within one case
    // therefore leaves slotObjects on the newer set.
    std::unique_ptr<DataManager> Load() {
        auto world = std::make_unique<DataManager>(engine());
        world->saveLimits = limits;
        slotObjects = test::MakeAnchors(engine(), "Slot", kHostileSlots);
        world->SetSlots(slotObjects);
        world->Init(test::MakeAnchors(engine(), "CrewSpawnPoint", kHostileSpawnPoints));
        return world;
    }
    // The ranges in the expected warnings come from here: "outside 0 to 40" is paymentGold, "0 to
    // 20" is orderAmount, and "0 to 4" belongs to the two int keys. Change a number here and the
    // matching texts and checks must change with it.
    SaveLimits limits = [] {
        SaveLimits l;
        l.paymentGold = 40;
        l.orderAmount = 20;
        l.intKeys["clientLevel"] = 4;
        l.intKeys["swordUpgradeLevel"] = 4;
        return l;
    }();
};

TEST_F(HostileSaveTest, OutOfRangeValuesLoadBoundedWithOneLineNamingKeyAndField) {
    struct Case {
        std::string key;
        std::string saved;  // a text, or an int when `number` is set
        std::optional<int> number;
        std::string says;  // in the one warning line
        // Runs twice, on the world loaded from the hostile save and on one loaded after saving
        // again, so it must hold for both.
        std::function<void(const DataManager&)> check;
    };
    const std::vector<Case> cases = {
        {"storeData",
         R"({"list":[{"slotID":1,"clients":[{"paymentGold":2147483647}]}]})",
         {},
         "list[0].clients[0].paymentGold is 2147483647, outside 0 to 40; it loads as 40",
         [](const DataManager& w) { EXPECT_EQ(w.store.list.at(0)->clients.at(0)->paymentGold, 40); }},
        {"storeData",
         R"({"list":[)" + RepeatedEntries(R"({"slotID":#})", 150000) + "]}",
         {},
         "list[12].slotID is 12, a slot the raft does not have",
         [](const DataManager& w) {
             // The entries carry slotID 0 to 149999 and the raft has slots 0 to 11. Twelve records
             // stay, and the first one dropped is list[12], the entry the warning names.
             EXPECT_EQ(w.store.list.size(), static_cast<std::size_t>(kHostileSlots));
         }},
        {"storeData",
         R"({"list":[{"slotID":2},{"slotID":2}]})",
         {},
         "list[1].slotID is 2, a slot an earlier",
         [](const DataManager& w) { EXPECT_EQ(w.store.list.size(), 1u); }},
        {"storeData",
         R"({"list":[{"slotID":0,"clients":[{"orderList":[{"type":"Fish","amount":2147483647},{"type":"Wood","amount":2147483647}]}]}]})",
         {},
         "list[0].clients[0].orderList[0].amount is 2147483647, outside 0 to 20; it loads as 20 (and 1 more "
         "out of range)",
         [](const DataManager& w) {
             // Looks at the second order on purpose: the warning spells out only orderList[0] and
             // counts this one as "1 more", yet it must be capped at 20 as well.
             EXPECT_EQ(w.store.list.at(0)->clients.at(0)->orderList.at(1)->amount, 20);
         }},
        {"crewData",
         R"({"list":[)" + RepeatedEntries(R"({"botSpawnID":#})", 5000) + "]}",
         {},
         "list[5].botSpawnID is 5, a spawn point the raft does not have",
         [](const DataManager& w) {
             EXPECT_EQ(w.crew.list.size(), static_cast<std::size_t>(kHostileSpawnPoints));
         }},
        {"crewData",
         R"({"list":[{"botSpawnID":0,"crewData":{"weapon":{"type":-7}}}]})",
         {},
         "list[0].crewData.weapon.type is -7, outside 0 to 3; it loads as 0",
         [](const DataManager& w) { EXPECT_EQ(w.crew.list.at(0)->crewData.weapon.type, WeaponType::None); }},
        {"groundGoldStack",
         R"({"itemData":[)" + RepeatedEntries(R"({"type":"Gold"})", 10000) + "]}",
         {},
         "itemData holds 10000 entries, more than 9999",
         [](const DataManager& w) { EXPECT_EQ(w.groundGoldStack.itemData.size(), 9999u); }},
        {"ChapterStatus",
         R"({"chapterNumber":-2147483648,"enemyDefeatStatuses":[)" + RepeatedEntries("true", 9) + "]}",
         {},
         "chapterNumber is -2147483648, outside 1 to 1000000; it loads as 1 (and 1 more",
         [](const DataManager& w) {
             EXPECT_EQ(w.chapterStatus.chapterNumber, 1);
             // Nine flags were saved and five may stay.
             EXPECT_EQ(w.chapterStatus.enemyDefeatStatuses.size(), 5u);
         }},
        {"unlockPointData",
         R"({"list":[{"slotID":4,"paidAmount":-2147483648,"unlockGoldAmount":20,"unlockItemKey":"Store"}]})",
         {},
         "list[0].paidAmount is -2147483648, outside 0 to 20",
         [](const DataManager& w) { EXPECT_EQ(w.unlockPoint.list.at(0)->paidAmount, 0); }},
        {"hireData",
         R"({"list":[{"slotID":5,"crews":[{"payment":-1}]}]})",
         {},
         "list[0].crews[0].payment is -1, outside 0 to 1000000",
         [](const DataManager& w) { EXPECT_EQ(w.hr.list.at(0)->crews.at(0)->payment, 0); }},
        {"weaponGenerator",
         R"({"list":[{"slotID":6,"level":2147483647}]})",
         {},
         "list[0].level is 2147483647",
         [](const DataManager& w) { EXPECT_EQ(w.weaponGenerator.list.at(0)->level, 1000000); }},
        {"factoryData",
         R"({"list":[{"slotID":3,"key":"GoldMine"}]})",
         {},
         "list[0].key is \"GoldMine\", no factory",
         [](const DataManager& w) { EXPECT_TRUE(w.factory.list.empty()); }},
        {"clientLevel", "", 2147483647, "is 2147483647, outside 0 to 4; it loads as 4",
         [](const DataManager& w) { EXPECT_EQ(w.clientLevel.Value(), 4); }},
        {"swordUpgradeLevel", "", -3, "is -3, outside 0 to 4; it loads as 0",
         [](const DataManager& w) { EXPECT_EQ(w.swordUpgradeLevel.Value(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + ": " + c.says);
        // Also removes the copies an earlier case left aside. Several cases share the key
        // "storeData", and KeptAsideAs could otherwise stop at an older copy.
        prefs().DeleteAll();
        prefs().SetInt("login", 0);
        if (c.number)
            prefs().SetInt(c.key, *c.number);
        else
            prefs().SetString(c.key, c.saved);
        platform::ScopedLogCapture log(false);
        auto world = Load();
        c.check(*world);
        // The case text holds only the end of the line. For clientLevel the whole is: saved
        // 'clientLevel' is 2147483647, outside 0 to 4; it loads as 4.
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warn, "saved '" + c.key + "' " + c.says))
            << LoggedText(log);
        // A value that can be bounded is a warning; errors are what the refused versions below
        // produce.
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << LoggedText(log);
        EXPECT_TRUE(KeptAsideAs(prefs(), c.key, "outofrange", c.number ? std::to_string(*c.number) : c.saved))
            << "the original survives the next save";
        // Saving writes the bounded values over the hostile ones, and loading again shows that
        // they come back unchanged.
        world->SaveToPrefsStore();
        auto again = Load();
        c.check(*again);
        engine().DestroyAllObjects();
    }
}

TEST_F(HostileSaveTest, TextThatIsNotUtf8OrTooLongIsKeptAsideUnread) {
    // The bytes FF and FE never occur in UTF-8. The second text is a valid empty list padded with
    // 5 x 1048576 spaces, so only its length can get it turned away.
    for (const std::string& saved : {std::string(R"({"itemData":[{"type":"Go)") + "\xff\xfe" + R"(ld"}]})",
                                     R"({"itemData":[)" + std::string(5u << 20, ' ') + "]}"}) {
        prefs().DeleteAll();
        prefs().SetInt("login", 0);
        prefs().SetString("groundGoldStack", saved);
        platform::ScopedLogCapture log(false);
        auto world = Load();
        EXPECT_TRUE(world->groundGoldStack.itemData.empty());
        // An empty list alone would not prove a refusal, since the padded text holds no items
        // anyway; the copy under "unreadable" does.
        EXPECT_TRUE(KeptAsideAs(prefs(), "groundGoldStack", "unreadable", saved)) << "kept byte for byte";
        engine().DestroyAllObjects();
    }
}

// Only a whole-number version this game knows is loaded; anything else is refused, the store as it was.
TEST_F(HostileSaveTest, EveryVersionButAKnownOneIsRefusedAndTheStoreLeftAlone) {
    struct Case {
        std::string saveInfo;
        // Stores the int 2 under the key in place of a text; saveInfo then serves only as the
        // trace label.
        bool intKind = false;
        std::string says;
    };
    // The first number does not fit in 32 bits and must still be printed whole. The number 2, the
    // text "2" and a stored int 2 are told apart, as are a null version, a missing one and a text
    // that breaks off.
    const std::vector<Case> refused = {
        {R"({"version":99999999999})", false, "newer version of the game (save format 99999999999"},
        {R"({"version":2})", false, "newer version of the game (save format 2"},
        {R"({"version":"2"})", false, "\"saveInfo\" version \"2\""},
        {R"({"version":1.5})", false, "\"saveInfo\" version 1.5"},
        {R"({"version":0})", false, "\"saveInfo\" version 0"},
        {R"({"version":-1})", false, "\"saveInfo\" version -1"},
        {R"({"version":null})", false, "\"saveInfo\" version null"},
        {R"({"gameSeconds":3})", false, "\"saveInfo\" version none"},
        {R"({"version":)", false, "\"saveInfo\" version unreadable"},
        {"2", true, "\"saveInfo\" version a number"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.saveInfo);
        prefs().DeleteAll();
        prefs().SetInt("login", 0);
        prefs().SetInt("playerGoldAmount", 500);
        if (c.intKind)
            prefs().SetInt(SaveInfo::Key, 2);
        else
            prefs().SetString(SaveInfo::Key, c.saveInfo);
        // Taken before Load, so the comparison covers both loading and the later save. Equal
        // values also mean that no copy was put aside, unlike in the tests above.
        const auto before = prefs().Values();
        platform::ScopedLogCapture log(false);
        auto world = Load();
        EXPECT_TRUE(world->SavesRefused());
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.says)) << LoggedText(log);
        // Called on purpose although saves are refused: it must leave the 500 gold and the
        // saveInfo entry as they were.
        world->SaveToPrefsStore();
        EXPECT_EQ(prefs().Values(), before);
        engine().DestroyAllObjects();
    }
    prefs().DeleteAll();
    prefs().SetInt("login", 0);
    // The counterpart to the refused list: version 1 in the expected form loads, so the refusals
    // above come from the version and not from the setup.
    prefs().SetString(SaveInfo::Key, R"({"version":1,"gameSeconds":3,"savedAt":1})");
    EXPECT_FALSE(Load()->SavesRefused());
}

}  // namespace
}  // namespace driftwood::core
