// The economy templates as the world builder uses them: each building gets its record through
// Init, with its trigger volume, its stacks and its wiring; a store on either side of the raft
// keeps its queue out at sea.
#include "scenes/templates/economy_templates.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/harpoon_animation_controller.hpp"
#include "core/channel_names.hpp"
#include "economy/factory_controller.hpp"
#include "economy/random_position_selector.hpp"
#include "economy/store_controller.hpp"
#include "economy_test_support.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/signals/signal_registry.hpp"
#include "stacks/max_sign.hpp"

namespace driftwood::economy {
namespace {

class EconomyTemplatesTest : public testing::EconomyFixture {
  protected:
    // Two slots like the raft's: one on the right-hand edge, one on the left.
    void MakeSlots() {
        for (glm::vec3 at : {glm::vec3(4.0f, 0, 2.5f), glm::vec3(-4.0f, 0, -0.5f)}) {
            platform::GameObject& slot = engine().CreateObject("Slot");
            slot.transform().SetLocalPosition(at);
            slots.emplace_back(&slot);
        }
        world->SetSlots(slots);
    }

    static bool HasTriggerVolume(const platform::GameObject& root) {
        for (platform::BoxCollider* box : root.GetComponents<platform::BoxCollider>())
            if (box->isTrigger) return true;
        return false;
    }

    std::vector<platform::Ref<platform::GameObject>> slots;
};

TEST_F(EconomyTemplatesTest, TheWorldBuilderMakesEachFactoryFromItsKeyAndStartsIt) {
    MakeSlots();
    int generated = 0;
    platform::Subscription counting =
        signals()
            .Get<stacks::StackItemChannel>(core::ChannelNames::GenerateItemEvent)
            .Register([&](stacks::StackItem* item) { generated += item != nullptr ? 1 : 0; });
    struct Case {
        const char* key;
        const char* good;
    };
    for (const Case& c :
         {Case{"FishFactory", "Fish"}, Case{"WoodFactory", "Wood"}, Case{"MetalFactory", "Metal"}}) {
        SCOPED_TRACE(c.key);
        const int before = generated;
        world->CreateData(c.key, 0);
        platform::GameObject& root = slots[0]->transform().GetChild(0)->gameObject();
        auto* factory = root.GetComponent<FactoryController>();
        ASSERT_NE(factory, nullptr);
        EXPECT_EQ(factory->data, world->factory.list.back().get());
        EXPECT_TRUE(HasTriggerVolume(root));
        ASSERT_TRUE(factory->stack);
        EXPECT_EQ(&factory->stack->Data(), &world->factory.list.back()->stack);
        EXPECT_TRUE(factory->botTargetPosition);
        EXPECT_NE(factory->stack->GetComponentInChildren<stacks::MaxSign>(true), nullptr);
        EXPECT_EQ(generated, before + 1);  // the first item, told to the feedback channel

        RunFor(2.0);
        ASSERT_EQ(factory->stack->LandedCount(), 1);
        EXPECT_EQ(factory->stack->Items()[0]->Type(), c.good);
        engine().Destroy(&root);
        RunFrames(1);
    }
}

// The wood factory's harpoon and the metal factory's crane haul each item they make: the log on
// the harpoon (the ingot on the hook) shows from the item's making until it appears on the pile.
TEST_F(EconomyTemplatesTest, TheHarpoonAndTheCraneHaulEachItemTheyMake) {
    MakeSlots();
    for (const char* key : {"WoodFactory", "MetalFactory"}) {
        SCOPED_TRACE(key);
        world->CreateData(key, 0);
        platform::GameObject& root = slots[0]->transform().GetChild(0)->gameObject();
        auto* factory = root.GetComponent<FactoryController>();
        ASSERT_NE(factory, nullptr);
        platform::GameObject* prop = nullptr;
        std::vector<const platform::Transform*> open{&root.transform()};
        while (!open.empty() && !prop) {
            const platform::Transform* t = open.back();
            open.pop_back();
            if (t->gameObject().name == "HarpoonLog" || t->gameObject().name == "HookIngot")
                prop = &t->gameObject();
            for (const platform::Transform* child : t->Children()) open.push_back(child);
        }
        ASSERT_NE(prop, nullptr);
        RunFrames(2);
        EXPECT_TRUE(prop->activeSelf()) << "hauling the first item";
        if (std::string(key) == "WoodFactory") {
            auto* harpoon = root.GetComponentInChildren<battle::HarpoonAnimationController>();
            ASSERT_TRUE(harpoon && harpoon->smokeParticle);
            EXPECT_GT(harpoon->smokeParticle->particleCount(), 0u) << "the shot's puff";
        }
        ASSERT_TRUE(RunUntil([&] { return factory->stack->LandedCount() >= 1; }, 3.0));
        RunFor(0.1);
        EXPECT_FALSE(prop->activeSelf()) << "the item is on the pile";
        engine().Destroy(&root);
        RunFrames(1);
    }
}

TEST_F(EconomyTemplatesTest, AStoreOnEitherEdgeQueuesItsShipsAtSeaBesideItsCounter) {
    MakeSlots();
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        world->CreateData("Store", slot);
        platform::GameObject& root =
            slots[static_cast<std::size_t>(slot)]->transform().GetChild(0)->gameObject();
        auto* store = root.GetComponent<StoreController>();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->data, world->store.list.back().get());
        EXPECT_TRUE(HasTriggerVolume(root));
        EXPECT_EQ(&store->paymentStack->Data(), &world->store.list.back()->stack);
        EXPECT_TRUE(store->botTargetPoint);
        EXPECT_FALSE(store->orderLevelData.Empty());

        ASSERT_TRUE(RunUntil([&] { return store->FirstClient() != nullptr; }, 5.0));
        ASSERT_EQ(world->store.list.back()->clients.size(), 1u);
        // Out beyond the deck's edge (the rails stand 6.25 from the middle), on the store's own side.
        const float side = slot == 0 ? 1.0f : -1.0f;
        for (int place = 0; place < store->clientStack->Capacity(); ++place)
            EXPECT_GT(side * store->clientStack->PlacePosition(place).x, 6.5f) << place;
        EXPECT_GT(side * store->spawnPoint->transform().Position().x, 6.5f);
        EXPECT_GT(side * store->leavePoint->transform().Position().x, 6.5f);
    }
}

}  // namespace
}  // namespace driftwood::economy
