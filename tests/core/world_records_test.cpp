// Saved form of the world records: member names and order, nesting, and forgiving reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/battle_trigger_data.hpp"
#include "core/bot_crew_data.hpp"
#include "core/chapter_status.hpp"
#include "core/crew_hr_data.hpp"
#include "core/factory_data.hpp"
#include "core/item_types.hpp"
#include "core/store_data.hpp"
#include "core/unlock_point_data.hpp"
#include "core/weapon_generator_data.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/json_text.hpp"

namespace driftwood::core {
namespace {

// Writes a record as JSON without spacing. The tests compare the whole string, so a renamed,
// reordered or added member shows up as a difference.
template <class T>
std::string Text(const T& record) {
    return platform::ToCompactText(platform::Json(record));
}

// Reads into a default-constructed record, so members the text leaves out keep their constructor
// values. A failed read is reported but does not stop the test, and the record is returned as it
// stands.
template <class T>
T Read(const std::string& text) {
    T record;
    EXPECT_TRUE(platform::ReadJsonText(text, record, "test"));
    return record;
}

// Builds a stack from pairs of type and received flag, in the given order. The
// collectableFromGround flag is not touched and keeps its default, which the expected texts show
// as false.
StackData Stack(std::initializer_list<std::pair<const char*, bool>> items) {
    StackData stack;
    for (auto [type, received] : items) {
        StackItemData& item = AddRecord(stack.itemData);
        item.type = type;
        item.received = received;
    }
    return stack;
}

// One row of the round-trip table. The functions hide the record type, so a stack, a store and a
// chapter fit into the same vector.
struct ShapeCase {
    const char* name;
    std::function<std::string()> write;
    // Reads the text back and writes it again.
    std::function<std::string(const std::string&)> reread;
    std::string expected;
};

// Fixes the record type when the table is built and returns a plain text-to-text function, which
// is what lets ShapeCase do without a template parameter.
template <class T>
std::function<std::string(const std::string&)> Reread() {
    return [](const std::string& text) { return Text(Read<T>(text)); };
}

TEST(WorldRecordsTest, EachRecordWritesItsFieldsInOrderAndReadsBackTheSame) {
    const std::vector<ShapeCase> cases = {
        {"stack",
         [] {
             StackData s = Stack({{ItemTypes::Gold, true}});
             s.itemData[0]->collectableFromGround = false;
             return Text(s);
         },
         Reread<StackData>(),
         R"({"itemData":[{"type":"Gold","received":true,"collectableFromGround":false}]})"},
        {"store with two clients",
         [] {
             StoreContainer stores;
             StoreData& store = AddRecord(stores.list);
             store.slotID = 3;
             store.stack = Stack({{ItemTypes::Gold, true}, {ItemTypes::Gold, false}});
             for (int pay : {7, 9}) {
                 ClientData& client = AddRecord(store.clients);
                 client.paymentGold = pay;
                 Product& line = AddRecord(client.orderList);
                 // Both values follow from the payment: 7 orders 2 Fish and 9 orders 4 Wood. The
                 // two clients therefore differ in each field, and a mix-up between them would be
                 // seen.
                 line.type = pay == 7 ? ItemTypes::Fish : ItemTypes::Wood;
                 line.amount = pay - 5;
             }
             // Only the first client carries something. The second shows that an empty stack is
             // still written, as an empty itemData list, and not left out.
             store.clients[0]->stack = Stack({{ItemTypes::Fish, true}});
             return Text(stores);
         },
         Reread<StoreContainer>(),
         R"({"list":[{"slotID":3,"stack":{"itemData":[{"type":"Gold","received":true,"collectableFromGround":false},)"
         R"({"type":"Gold","received":false,"collectableFromGround":false}]},"clients":[)"
         R"({"paymentGold":7,"stack":{"itemData":[{"type":"Fish","received":true,"collectableFromGround":false}]},)"
         R"("orderList":[{"type":"Fish","amount":2}]},)"
         R"({"paymentGold":9,"stack":{"itemData":[]},"orderList":[{"type":"Wood","amount":4}]}]}]})"},
        {"factory",
         [] {
             FactoryContainer factories;
             FactoryData& f = AddRecord(factories.list);
             f.slotID = 2;
             f.key = "FishFactory";
             // The factory's own stack is left alone, so the expected text also fixes where the
             // empty stack stands: between key and itemData.
             f.itemData.type = ItemTypes::Fish;
             return Text(factories);
         },
         Reread<FactoryContainer>(),
         R"({"list":[{"slotID":2,"key":"FishFactory","stack":{"itemData":[]},)"
         R"("itemData":{"type":"Fish","received":false,"collectableFromGround":false}}]})"},
        {"hiring platform",
         [] {
             HRContainer hr;
             CrewHRData& platform = AddRecord(hr.list);
             platform.slotID = 5;
             AddRecord(platform.crews).payment = 4;
             return Text(hr);
         },
         Reread<HRContainer>(), R"({"list":[{"slotID":5,"crews":[{"payment":4}]}]})"},
        {"bot crew, SwordShield as 2",
         [] {
             CrewContainer crew;
             BotCrewData& bot = AddRecord(crew.list);
             bot.botSpawnID = 1;
             // Weapons are saved as their number, so inserting or reordering enum values would
             // change the meaning of existing saves. This case fixes SwordShield as 2 and the
             // chapter case fixes SwordShieldHelmet as 3.
             bot.crewData.weapon.type = WeaponType::SwordShield;
             bot.crewData.bagStackData = Stack({{ItemTypes::Wood, true}});
             return Text(crew);
         },
         Reread<CrewContainer>(),
         R"({"list":[{"botSpawnID":1,"crewData":{"weapon":{"type":2},"bagStackData":{"itemData":[)"
         R"({"type":"Wood","received":true,"collectableFromGround":false}]}}}]})"},
        {"workshop with a full and an empty ingredient stack",
         [] {
             WeaponGeneratorContainer workshops;
             WeaponGeneratorData& w = AddRecord(workshops.list);
             w.slotID = 7;
             w.level = 1;
             w.unlockGoldAmount = 12;
             // The list holds shared pointers, so a finished stack has to be wrapped before it is
             // added; AddRecord below creates an empty one in place.
             w.receivedItemStacks.push_back(std::make_shared<StackData>(
                 Stack({{ItemTypes::Fish, true}, {ItemTypes::Fish, true}, {ItemTypes::Fish, true}})));
             // The empty second stack must survive the round trip, since dropping it would change
             // the number of ingredient stacks the workshop has.
             AddRecord(w.receivedItemStacks);
             return Text(workshops);
         },
         Reread<WeaponGeneratorContainer>(),
         R"({"list":[{"slotID":7,"level":1,"unlockGoldAmount":12,"generatedItemStack":{"itemData":[]},)"
         R"("receivedItemStacks":[{"itemData":[{"type":"Fish","received":true,"collectableFromGround":false},)"
         R"({"type":"Fish","received":true,"collectableFromGround":false},)"
         R"({"type":"Fish","received":true,"collectableFromGround":false}]},{"itemData":[]}]}]})"},
        {"battle trigger",
         [] {
             BattleTriggerContainer triggers;
             AddRecord(triggers.list).slotID = 10;
             return Text(triggers);
         },
         Reread<BattleTriggerContainer>(), R"({"list":[{"slotID":10}]})"},
        {"unlock point",
         [] {
             UnlockPointContainer points;
             UnlockPointData& p = AddRecord(points.list);
             // Filled by position: slot 4, paid 2, price 6. Swapping the integer members in the
             // struct would still compile, but the different numbers make the expected text fail.
             p = {4, 2, 6, "Store", true};
             return Text(points);
         },
         Reread<UnlockPointContainer>(),
         R"({"list":[{"slotID":4,"paidAmount":2,"unlockGoldAmount":6,"unlockItemKey":"Store","rewarded":true}]})"},
        {"chapter",
         [] {
             ChapterStatus chapter;
             chapter.chapterNumber = 2;
             // The two flags differ, so a reversed or repeated list would not pass.
             chapter.enemyDefeatStatuses = {true, false};
             EnemyRaftData& raft = AddRecord(chapter.enemyRaftData);
             raft.treasure = Stack({{ItemTypes::Gold, false}});
             AddRecord(raft.crewData).weapon.type = WeaponType::SwordShieldHelmet;
             return Text(chapter);
         },
         Reread<ChapterStatus>(),
         R"({"chapterNumber":2,"isCompleted":false,"enemyDefeatStatuses":[true,false],"enemyRaftData":[)"
         R"({"treasure":{"itemData":[{"type":"Gold","received":false,"collectableFromGround":false}]},)"
         R"("crewData":[{"weapon":{"type":3}}]}]})"},
    };
    // Each row is checked twice against the same fixed text: once as first written, and once after
    // that output has been read into a new record and written again. Comparing only the two
    // outputs would miss a member that is lost both times.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = c.write();
        EXPECT_EQ(written, c.expected);
        EXPECT_EQ(c.reread(written), c.expected);
    }
}

// A member of the wrong type counts as missing: "3" and 2.5 both leave chapterNumber at 1, so
// neither text nor a fraction is converted. Lists differ by content: [true,2] is dropped whole
// because of the 2, while a list of records such as [{},3] keeps the {} and leaves out only the 3.
TEST(WorldRecordsTest, ReadingKeepsConstructorValuesForMissingOrMistypedMembersAndIgnoresUnknownOnes) {
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"empty object", "{}",
         R"({"chapterNumber":1,"isCompleted":false,"enemyDefeatStatuses":[],"enemyRaftData":[]})"},
        {"unknown members", R"({"view":{"x":1},"chapterNumber":3,"extra":[1,2]})",
         R"({"chapterNumber":3,"isCompleted":false,"enemyDefeatStatuses":[],"enemyRaftData":[]})"},
        {"wrong types",
         R"({"chapterNumber":"3","isCompleted":1,"enemyDefeatStatuses":[true,2],"enemyRaftData":{}})",
         R"({"chapterNumber":1,"isCompleted":false,"enemyDefeatStatuses":[],"enemyRaftData":[]})"},
        {"a fraction is not a chapter", R"({"chapterNumber":2.5})",
         R"({"chapterNumber":1,"isCompleted":false,"enemyDefeatStatuses":[],"enemyRaftData":[]})"},
        {"a list keeps its records and leaves out what is not one", R"({"enemyRaftData":[{},3]})",
         R"({"chapterNumber":1,"isCompleted":false,"enemyDefeatStatuses":[],"enemyRaftData":[)"
         R"({"treasure":{"itemData":[]},"crewData":[]}]})"},
        {"nested records keep their own defaults",
         R"({"enemyRaftData":[{"crewData":[{"weapon":{}}],"treasure":{"itemData":[{"type":"Gold"}]}}]})",
         R"({"chapterNumber":1,"isCompleted":false,"enemyDefeatStatuses":[],"enemyRaftData":[)"
         R"({"treasure":{"itemData":[{"type":"Gold","received":false,"collectableFromGround":false}]},)"
         R"("crewData":[{"weapon":{"type":0}}]}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read also expects success, so odd members must not make the whole read fail. Writing the
        // record out again shows each member, including those the input never mentioned.
        EXPECT_EQ(Text(Read<ChapterStatus>(c.input)), c.expected);
    }
}

TEST(WorldRecordsTest, ReadRecordsAreFreshObjectsThatShareNothing) {
    StoreData store;
    store.slotID = 1;
    AddRecord(store.clients).paymentGold = 5;
    // Goes through text on purpose: records sit behind shared pointers, so a plain copy of the
    // store would still point at the same clients.
    StoreData copy = Read<StoreData>(Text(store));
    ASSERT_EQ(copy.clients.size(), 1u);
    // Different addresses with equal contents: a change to a client read back cannot reach the
    // original one.
    EXPECT_NE(copy.clients[0].get(), store.clients[0].get());
    EXPECT_EQ(copy.clients[0]->paymentGold, 5);
}

TEST(WorldRecordsTest, RemoveRecordTakesOutThatVeryRecordOnly) {
    RecordList<Product> lines;
    Product& first = AddRecord(lines);
    // The reference to first stays usable while the list grows, because the list stores pointers
    // and the records themselves do not move.
    Product& second = AddRecord(lines);
    // Equal in its fields but at another address. RemoveRecord goes by identity, so it returns
    // false for this copy and leaves the list as it was.
    const Product lookalike = second;
    EXPECT_FALSE(RemoveRecord(lines, lookalike));
    // The list was the owner of this record, so first must not be used after the call. The second
    // record moves up to index 0 and keeps its address.
    EXPECT_TRUE(RemoveRecord(lines, first));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].get(), &second);
}

}  // namespace
}  // namespace driftwood::core
