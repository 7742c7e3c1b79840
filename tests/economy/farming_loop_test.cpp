// The first minutes with the shipped designer values: the first fish factory and store on their
// tutorial slots, the player fetching fish and selling them to the first client for gold.
#include <gtest/gtest.h>

#include <string>

#include "core/raft_layout.hpp"
#include "core/unlock_point_holder.hpp"
#include "economy/client_controller.hpp"
#include "economy/factory_controller.hpp"
#include "economy/store_controller.hpp"
#include "economy_test_support.hpp"
#include "platform/content/content.hpp"

namespace driftwood::economy {
namespace {

// Plays one sale from the content directory to the gold counter. The fixture loads the content,
// publishes it through the engine services and creates the DataManager; the test then builds the
// raft slots, puts a factory and a store on them, and walks a player from one to the other.
// `slots` must be filled before BuildAt, which indexes it by slot ID.
class FarmingLoopTest : public testing::EconomyFixture {
  protected:
    FarmingLoopTest() : content(&signals()) {
        EXPECT_TRUE(content.LoadDirectory(platform::Content::DefaultDirectory()))
            << ::testing::PrintToString(content.Errors());
        engine().services().content = &content;
        world = std::make_unique<core::DataManager>(engine());
    }
    ~FarmingLoopTest() override {
        // `content` is destroyed before the base fixture, so the objects go first and the service
        // pointer is cleared while it still points at something.
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    template <class T>
    T& BuildAt(const core::UnlockPointObject& entry) {
        // CreateData puts the object under its slot, so the component is looked up there
        // afterwards.
        world->CreateData(entry.data->unlockItemKey, entry.data->slotID);
        auto* built = slots[static_cast<std::size_t>(entry.data->slotID)]->GetComponentInChildren<T>();
        EXPECT_NE(built, nullptr) << entry.data->unlockItemKey;
        return *built;
    }

    platform::Content content;
    std::vector<platform::Ref<platform::GameObject>> slots;
};

TEST_F(FarmingLoopTest, TheFirstClientWantsFishAndPaysForThemWithinTheFirstMinute) {
    slots = core::RaftLayout::Load(content).BuildSlots(engine(), nullptr);
    world->SetSlots(slots);
    auto& factory = BuildAt<FactoryController>(world->unlockPointHolder.fishFactory);
    auto& store = BuildAt<StoreController>(world->unlockPointHolder.store);
    ASSERT_TRUE(RunUntil([&] { return store.FirstClient() != nullptr; }, 10.0));
    const auto& order = store.FirstClient()->data->orderList;
    ASSERT_EQ(order.size(), 1u);
    ASSERT_EQ(order[0]->type, "Fish");
    // Amount and payment are copied now, because serving lowers the amount and removes the client.
    const int wanted = order[0]->amount;
    const int payment = store.FirstClient()->data->paymentGold;

    testing::TestCrew player = MakePlayer(6);
    MoveTo(player, factory.transform().Position() + glm::vec3(0, 0, -0.9f));
    ASSERT_TRUE(RunUntil([&] { return CountOf(*player.bag, "Fish") >= wanted; }, 30.0));
    MoveTo(player, store.transform().Position() + glm::vec3(-0.5f, 0, 0));
    // Equality needs the full payment to arrive, not just its first coin.
    ASSERT_TRUE(RunUntil([&] { return world->playerGoldAmount.Value() == payment; }, 10.0));
    EXPECT_LT(engine().time().time, 60.0);
    EXPECT_GT(payment, 0);
    EXPECT_TRUE(content.Errors().empty()) << ::testing::PrintToString(content.Errors());
}

}  // namespace
}  // namespace driftwood::economy
