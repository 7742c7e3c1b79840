// ClientController and OrderItemView: badges per order line, delivering against the first badge
// of a type, the sinking steps, and the payment coins.
#include "economy/client_controller.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/order_item_view.hpp"
#include "economy_test_support.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::economy {
namespace {

// Each test makes a ship from the Client template with its own order and delivers straight into
// the basket, with no player or crew involved.
class ClientControllerTest : public testing::EconomyFixture {
  protected:
    // Order lines keep the sequence given here, which is also the sequence of the badges. The
    // default limit of 20 is above every delivery made with it, so only a test that passes a
    // smaller limit sees a full basket.
    ClientController& MakeShip(std::vector<std::pair<const char*, int>> order, int basketLimit = 20) {
        auto record = std::make_shared<core::ClientData>();
        record->paymentGold = 3;
        for (const auto& [type, amount] : order) core::AddRecord(record->orderList) = {type, amount};
        platform::GameObject* root = engine().Instantiate("Client");
        auto* ship = root ? root->GetComponent<ClientController>() : nullptr;
        EXPECT_NE(ship, nullptr);
        // The limit is replaced on this ship before Init runs.
        ship->stack->itemLimit = platform::IntRef::Constant(basketLimit);
        ship->Init(record);
        return *ship;
    }

    std::vector<stacks::StackItem*> Items(const char* type, int count) {
        std::vector<stacks::StackItem*> items;
        for (int i = 0; i < count; ++i) items.push_back(&MakeItem(type));
        return items;
    }

    static std::vector<int> Amounts(const ClientController& ship) {
        std::vector<int> out;
        for (const auto& view : ship.Views()) out.push_back(view->GetItemCount());
        return out;
    }
};

TEST_F(ClientControllerTest, EachLineGetsABadgeWithItsIconAndCountTurningIntoATickAtZero) {
    // The Wood line starts at zero, so its badge has to show the tick without any delivery.
    ClientController& ship = MakeShip({{"Fish", 2}, {"Wood", 0}, {"Metal", 1}});
    ASSERT_EQ(ship.Views().size(), 3u);
    EXPECT_EQ(ship.data->view.Get(), &ship);
    const char* icons[] = {"OrderIcons/Fish", "OrderIcons/Wood", "OrderIcons/Metal"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ship.Views()[i]->iconImage->sprite, icons[i]);
        EXPECT_NE(engine().resources().LoadSprite(icons[i]), nullptr);
    }
    struct Shown {
        bool count;
        std::string text;
        bool tick;
    };
    // Shown is a snapshot, so the lambda is called again after the delivery to read the badge
    // afresh.
    auto shown = [](const OrderItemView& view) {
        return Shown{view.amountText->gameObject().activeSelf(), view.amountText->text,
                     view.doneImage->activeSelf()};
    };
    const OrderItemView& fish = *ship.Views()[0];
    EXPECT_TRUE(shown(fish).count);
    EXPECT_EQ(shown(fish).text, "2");
    EXPECT_FALSE(shown(fish).tick);
    EXPECT_FALSE(shown(*ship.Views()[1]).count);
    EXPECT_TRUE(shown(*ship.Views()[1]).tick);

    ship.AddToBaset(Items("Fish", 2));
    EXPECT_FALSE(shown(fish).count);
    EXPECT_TRUE(shown(fish).tick);
    EXPECT_EQ(ship.data->orderList[0]->amount, 0);  // the badge lowers the order itself
}

TEST_F(ClientControllerTest, DeliveriesCountAgainstTheFirstBadgeOfTheirTypeEvenWhenTheBasketIsFull) {
    ClientController& ship = MakeShip({{"Fish", 2}, {"Wood", 1}, {"Fish", 3}}, 2);
    ship.AddToBaset(Items("Fish", 3));
    // All three fish count against the first Fish badge: 2 - 3 = -1. The count may go below zero,
    // and the surplus does not carry over to the second Fish line, which stays at 3.
    EXPECT_EQ(Amounts(ship), (std::vector<int>{-1, 1, 3}));
    EXPECT_EQ(ship.stack->Count(), 2);
    RunFrames(1);
    EXPECT_EQ(LooseItems("Fish"), 0);  // the one the basket refused is counted and gone
}

TEST_F(ClientControllerTest, TheShipSinksAStepPerLandedItemDownToItsFullDepth) {
    ClientController& ship = MakeShip({{"Fish", 3}, {"Wood", 1}});
    const float rest = ship.sinkTarget->transform().LocalPosition().y;
    // The distance the ship travels from empty to fully loaded. The order has 3 + 1 = 4 items, so
    // each one is worth a quarter of it.
    const float depth = ClientController::kFullSinkDepth - ship.sinkLimit;
    EXPECT_FLOAT_EQ(ship.SinkValuePerItem(), depth / 4);
    ship.AddToBaset(Items("Fish", 2));
    RunFor(1.0);
    // Two of four items have landed, hence half the depth. The second of running before this gives
    // the items time to land and the sinking time to end.
    EXPECT_NEAR(ship.sinkTarget->transform().LocalPosition().y, rest - depth / 2, 1e-4f);
    ship.AddToBaset(Items("Fish", 1));
    RunFrames(2);  // steps overlap: the next one heads for the whole depth so far
    ship.AddToBaset(Items("Wood", 1));
    RunFor(1.0);
    // The last two steps overlapped, yet the sum is exact: had the final step been measured from
    // the ship's half-sunk position, it would have missed the full depth.
    EXPECT_NEAR(ship.sinkTarget->transform().LocalPosition().y, rest - depth, 1e-4f);
}

TEST_F(ClientControllerTest, PayMakesTheClientsCoinsOnTheShip) {
    ClientController& ship = MakeShip({{"Fish", 1}});
    const auto coins = ship.Pay();
    // MakeShip sets paymentGold to 3, and each unit becomes one coin.
    ASSERT_EQ(coins.size(), 3u);
    for (stacks::StackItem* coin : coins) {
        EXPECT_EQ(coin->Type(), "Gold");
        EXPECT_EQ(coin->transform().Parent(), &ship.transform());
        EXPECT_FALSE(coin->data->received);
    }
    // The received flag lives in the record, so coins sharing one record would all be marked as
    // soon as one was collected.
    EXPECT_NE(coins[0]->data, coins[1]->data);
}

}  // namespace
}  // namespace driftwood::economy
