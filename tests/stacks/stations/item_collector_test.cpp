// ItemCollector with loose items made by GenerateItem: which items it gathers, and an item
// left on the ground while its stack is full.
#include "stacks/item_collector.hpp"

#include <gtest/gtest.h>

#include "core/item_types.hpp"
#include "stacks/generate_item.hpp"
#include "station_test_support.hpp"

namespace driftwood::stacks::testing {
namespace {

using core::ItemTypes;

// Drops loose items around a collector and checks which of them end up in its stack. Each item
// comes from a GenerateItem on an object of its own, and the engine then ticks long enough for the
// collector to react. Whether an item was gathered is read from the stack it belongs to, and the
// flag in its record tells whether it may still be picked up. The last test looks at the generator
// alone, without a collector.
class ItemCollectorTest : public StationFixture {
  protected:
    ItemCollector& MakeCollector(int limit) {
        StackController& stack = MakeStack("CollectorStack", limit);
        platform::GameObject& o = engine().CreateObject("Collector");
        auto& collector = o.AddComponent<ItemCollector>();
        collector.type = ItemTypes::Wood;
        collector.stack = &stack;
        collector.detectionRange = 2.0f;
        return collector;
    }

    // A loose item dropped by a generator at `at`.
    StackItem& Drop(const std::string& type, bool collectable, glm::vec3 at) {
        // A new dropper for each item keeps the type and flag of one drop from carrying over to
        // the next.
        platform::GameObject& dropper = engine().CreateObject("Dropper");
        auto& generate = dropper.AddComponent<GenerateItem>();
        generate.itemData->type = type;
        generate.itemData->collectableFromGround = collectable;
        platform::GameObject& target = engine().CreateObject("Target");
        target.transform().SetPosition(at);
        return *generate.Do(&target);
    }
};

TEST_F(ItemCollectorTest, GathersOnlyCollectableItemsOfItsTypeInReach) {
    ItemCollector& collector = MakeCollector(10);
    struct Case {
        const char* what;
        const char* type;
        bool collectable;
        glm::vec3 at;
        bool gathered;
    };
    // Each refused row breaks one condition: the type, the flag or the reach. With a range of 2,
    // an item 1 away is in reach and one 4 away is not.
    const Case cases[] = {
        {"collectable wood in reach", ItemTypes::Wood, true, {1, 0, 0}, true},
        {"collectable metal", ItemTypes::Metal, true, {0, 0, 1}, false},
        {"wood not collectable", ItemTypes::Wood, false, {-1, 0, 0}, false},
        {"collectable wood out of reach", ItemTypes::Wood, true, {4, 0, 0}, false},
    };
    std::vector<StackItem*> items;
    // Items are stored in the order of the cases, so one index serves both lists below.
    for (const Case& c : cases) items.push_back(&Drop(c.type, c.collectable, c.at));
    RunFor(0.3);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Comparing the two truths checks gathered and refused items alike.
        EXPECT_EQ(items[i]->Stack() == collector.stack.Get(), cases[i].gathered) << cases[i].what;
        if (cases[i].gathered) {
            // Gathering clears the flag, so an item in a stack no longer counts as lying on the
            // ground.
            EXPECT_FALSE(items[i]->data->collectableFromGround) << cases[i].what;
        }
    }
    EXPECT_EQ(collector.stack->Count(), 1);
}

TEST_F(ItemCollectorTest, AnItemWithoutRoomStaysCollectableUntilThereIsRoom) {
    ItemCollector& collector = MakeCollector(1);
    StackItem& first = Drop(ItemTypes::Wood, true, {1, 0, 0});
    StackItem& second = Drop(ItemTypes::Wood, true, {0, 0, 1});
    RunFor(0.5);
    EXPECT_EQ(collector.stack->Count(), 1);
    // Both items lie at the same distance, so the test does not rely on which one is taken first.
    StackItem& waiting = first.Stack() ? second : first;
    EXPECT_EQ(waiting.Stack(), nullptr);
    // The refused item must keep its flag, or it could not be gathered once there is room.
    EXPECT_TRUE(waiting.data->collectableFromGround);

    StackItem* taken = collector.stack->TakeLastItem(ItemTypes::Wood);
    ASSERT_NE(taken, nullptr);
    // With the taken item gone, only the waiting one is left to fill the free place.
    engine().Destroy(&taken->gameObject());
    RunFor(0.3);
    EXPECT_EQ(waiting.Stack(), collector.stack.Get());
}

TEST_F(ItemCollectorTest, GeneratedLooseItemSitsJustAboveItsTargetWithARecordOfItsOwn) {
    platform::GameObject& dropper = engine().CreateObject("Dropper");
    platform::GameObject& ground = engine().CreateObject("Ground");
    auto& generate = dropper.AddComponent<GenerateItem>();
    generate.parent = &ground;
    generate.itemData->type = ItemTypes::Fish;
    generate.itemData->collectableFromGround = true;
    platform::GameObject& target = engine().CreateObject("Target");
    target.transform().SetPosition({2, 1, 3});

    StackItem* item = generate.Do(&target);
    ASSERT_NE(item, nullptr);
    // The item sits 0.2 above the target: 1 + 0.2 = 1.2. This is the world position, although the
    // item hangs under the ground object.
    EXPECT_TRUE(Near(item->transform().Position(), {2, 1.2f, 3}));
    EXPECT_EQ(item->transform().Parent(), &ground.transform());
    // A separate record keeps later changes to the item, such as a cleared flag, away from the
    // generator's pattern.
    EXPECT_NE(item->data, generate.itemData);
    EXPECT_EQ(item->Type(), ItemTypes::Fish);
    EXPECT_TRUE(item->data->collectableFromGround);
    EXPECT_FALSE(item->data->received);
    EXPECT_EQ(item->gameObject().tag, "Item");
    EXPECT_EQ(generate.Do(nullptr), nullptr);
}

}  // namespace
}  // namespace driftwood::stacks::testing
