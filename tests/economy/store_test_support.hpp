// A store from its template at the origin with an order table the test chooses, its ships
// sailing in quickly, and the order-complete and cannot-sell channels counted.
#pragma once
#include <vector>

#include "core/channel_names.hpp"
#include "core/store_data.hpp"
#include "economy/client_controller.hpp"
#include "economy/order_item_view.hpp"
#include "economy/product_level_data.hpp"
#include "economy/store_controller.hpp"
#include "economy_test_support.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::economy::testing {

// A level whose clients all order the same: {type, amount} lines and a fixed payment.
inline ProductLevelData FixedLevel(int payment, std::vector<std::pair<const char*, int>> lines) {
    ProductLevelData level{payment, payment, {}};
    for (const auto& [type, amount] : lines) level.data.push_back({type, amount, amount});
    return level;
}

class StoreFixture : public EconomyFixture {
  protected:
    static constexpr glm::vec3 kAtCounter{-0.5f, 0.0f, 0.0f};

    StoreFixture() {
        _counted += signals().GetSignalChannel(core::ChannelNames::OrderCompleteEvent).Register([this] {
            ++completed;
        });
        _counted +=
            signals().GetSignalChannel(core::ChannelNames::CantSellEvent).Register([this] { ++cantSell; });
    }

    StoreController& MakeStore(std::vector<ProductLevelData> levels) {
        platform::GameObject* root = engine().Instantiate("Store");
        StoreController* made = root ? root->GetComponent<StoreController>() : nullptr;
        EXPECT_NE(made, nullptr);
        store = made;
        if (made) made->dataManager = world.get();  // the scene's world, as the raft's template sets it
        store->orderLevelData.Load(std::move(levels));
        store->clientStack->moveDuration = platform::FloatRef::Constant(0.1f);
        return *store;
    }

    // Starts the store and waits for its first ship to moor.
    ClientController& OpenWithFirstClient() {
        store->Init(record);
        EXPECT_TRUE(RunUntil([this] { return store->FirstClient() != nullptr; }, 1.0));
        return *store->FirstClient();
    }

    std::vector<int> LineAmounts(const ClientController& client) const {
        std::vector<int> out;
        for (const auto& view : client.Views()) out.push_back(view->GetItemCount());
        return out;
    }

    core::StoreData record;
    StoreController* store = nullptr;
    int completed = 0;
    int cantSell = 0;

  private:
    platform::SubscriptionBag _counted;
};

}  // namespace driftwood::economy::testing
