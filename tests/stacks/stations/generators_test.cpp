// GenerateStack and ItemGenerator: a new stack put down above its target and filled with
// fresh items, and an item made for the player that becomes gold on landing.
#include <gtest/gtest.h>

#include "core/item_types.hpp"
#include "stacks/generate_stack.hpp"
#include "stacks/item_generator.hpp"
#include "station_test_support.hpp"

namespace driftwood::stacks::testing {
namespace {

using core::ItemTypes;

// Each test builds its generator through these helpers, so only the amount, the target and the
// receiver vary.
class GeneratorsTest : public StationFixture {
  protected:
    GeneratorsTest() {
        // GenerateStack finds its pile by this template name, so it must be registered before Do
        // runs. The 0.2 s flight fits well inside the waits below.
        engine().resources().RegisterTemplate("TestPile", [](platform::GameObject& root) {
            StackSettings s;
            s.moveDuration = 0.2f;
            root.AddComponent<StackController>().Configure(s);
        });
    }

    GenerateStack& MakeStackGenerator(int amount) {
        platform::GameObject& o = engine().CreateObject("StackMaker");
        o.transform().SetPosition({-3, 0, 0});
        auto& generate = o.AddComponent<GenerateStack>();
        generate.itemStackTemplate = "TestPile";
        generate.itemAmount = amount;
        // This record is the pattern for the new items; the flag set next lets a test see that the
        // pattern keeps its own values.
        generate.itemData->type = ItemTypes::Gold;
        generate.itemData->collectableFromGround = true;
        return generate;
    }

    platform::GameObject& Target(glm::vec3 at) {
        platform::GameObject& target = engine().CreateObject("Target");
        target.transform().SetPosition(at);
        return target;
    }
};

TEST_F(GeneratorsTest, AnEmptyStackIsPutDownJustAboveTheTarget) {
    GenerateStack& generate = MakeStackGenerator(0);
    StackController* stack = generate.Do(&Target({4, 0.5f, 2}));
    ASSERT_NE(stack, nullptr);
    // The stack lands 0.2 above the target: 0.5 + 0.2 = 0.7, with x and z unchanged.
    EXPECT_TRUE(Near(stack->transform().Position(), {4, 0.7f, 2}));
    EXPECT_EQ(stack->Count(), 0);
    RunFor(0.5);
    EXPECT_EQ(stack->LandedCount(), 0);
}

TEST_F(GeneratorsTest, AFilledStackGetsFreshItemsThatFlyIn) {
    GenerateStack& generate = MakeStackGenerator(3);
    StackController* stack = generate.Do(&Target({4, 0, 2}));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->Count(), 3);
    // Count includes items still in flight and LandedCount does not, so straight after Do they
    // read 3 and 0.
    EXPECT_EQ(stack->LandedCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return stack->LandedCount() == 3; }, 1.0));
    for (const auto& record : stack->Data().itemData) {
        // Compares shared pointers, so it checks that each item has a record of its own, not that
        // the contents differ.
        EXPECT_NE(record, generate.itemData);
        EXPECT_EQ(record->type, ItemTypes::Gold);
        EXPECT_TRUE(record->received);
    }
    EXPECT_TRUE(generate.itemData->collectableFromGround);  // the pattern is never touched
    // A null target yields no stack.
    EXPECT_EQ(generate.Do(nullptr), nullptr);
}

TEST_F(GeneratorsTest, AGeneratedCoinBecomesThePlayersGoldWhenItLands) {
    platform::GameObject& o = engine().CreateObject("Reward");
    auto& generator = o.AddComponent<ItemGenerator>();
    generator.itemData->type = ItemTypes::Gold;
    EXPECT_EQ(generator.GenerateItem(), nullptr);  // no player yet

    generator.receiver = &SpawnPlayer({2, 0, 0});
    // Set after the spawn, so the count starts at a known 4 and one landed coin makes it 5.
    gold().Set(4);
    StackItem* coin = generator.GenerateItem();
    ASSERT_NE(coin, nullptr);
    // Unlike GenerateStack, the coin carries the generator's own record, not a fresh one.
    EXPECT_EQ(coin->data, generator.itemData);
    EXPECT_EQ(gold().Value(), 4);
    ASSERT_TRUE(RunUntil([&] { return gold().Value() == 5; }, 1.0));
}

}  // namespace
}  // namespace driftwood::stacks::testing
