// Nothing carried or owed is lost or made twice by closing the game and starting it again: bags
// load against the limit their upgrades give them, and a client that has paid pays no more.
#include <gtest/gtest.h>

#include "crew_test_support.hpp"
#include "economy/bot_crew_controller.hpp"
#include "economy/client_controller.hpp"
#include "economy/store_controller.hpp"
#include "platform/log/capturing_log_sink.hpp"

namespace driftwood::economy::testing {
namespace {

// Only the "upgrade" sample can raise bag levels; the others play at level 0.
struct BagCase {
    const char* sample;
    int playerLevel;
    int crewLevel;
};

class BagRestartTest : public CrewFixture, public ::testing::WithParamInterface<BagCase> {};

TEST_P(BagRestartTest, FullUpgradedBagsComeBackFull) {
    const BagCase& c = GetParam();
    BuildScene();
    world().selfStackSizeUpgradeIndex.Set(c.playerLevel);
    world().crewStackSizeUpgradeIndex.Set(c.crewLevel);
    auto* bot = dynamic_cast<BotCrewController*>(world().CreateCrewData());
    ASSERT_NE(bot, nullptr);
    stacks::StackController& botBag = *bot->crew->bagStack.Get();
    Fill(playerBag(), core::ItemTypes::Fish, playerBag().Capacity());
    Fill(botBag, core::ItemTypes::Wood, botBag.Capacity());
    const int playerHeld = playerBag().Count();
    const int botHeld = botBag.Count();
    if (c.crewLevel > 0) {
        ASSERT_GT(botHeld, 4) << "the level must raise the crew bag above its base";
    }

    platform::ScopedLogCapture log(false);
    Restart();
    EXPECT_EQ(CountOf(playerBag(), core::ItemTypes::Fish), playerHeld);
    ASSERT_EQ(world().crew.list.size(), 1u);
    BotCrewController* back = world().crew.list.front()->view.Get();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CountOf(*back->crew->bagStack.Get(), core::ItemTypes::Wood), botHeld);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warn, "more than its limit"));
}

INSTANTIATE_TEST_SUITE_P(Samples, BagRestartTest,
                         ::testing::Values(BagCase{"control", 0, 0}, BagCase{"battle", 0, 0},
                                           BagCase{"upgrade", 2, 3}, BagCase{"upgrade_top", 5, 5}),
                         [](const auto& test) { return std::string(test.param.sample); });

// When, in the payment of a finished order, the game is closed.
enum class Moment { MidPayment, PaidAndWaitingToLeave };

class PaidClientRestartTest : public CrewFixture, public ::testing::WithParamInterface<Moment> {};

TEST_P(PaidClientRestartTest, APaidClientDoesNotPayAgain) {
    BuildScene();
    world().CreateData("Store", kStoreSlot);
    auto* store = Built<StoreController>(kStoreSlot);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(RunUntil([&] { return store->FirstClient() != nullptr; }, 10.0));
    ClientController& client = *store->FirstClient();
    const int owed = client.data->paymentGold;
    ASSERT_GE(owed, 2);
    // An order nobody needs to serve: it completes on the next pass and the client pays.
    for (auto& line : client.data->orderList) line->amount = 0;
    stacks::StackController& counter = *store->paymentStack.Get();
    if (GetParam() == Moment::MidPayment)
        ASSERT_TRUE(RunUntil([&] { return counter.Count() >= 1 && counter.Count() < owed; }, 5.0));
    else
        ASSERT_TRUE(RunUntil([&] { return counter.LandedCount() == owed; }, 5.0));
    ASSERT_EQ(world().store.list.front()->clients.front().get(), client.data.get()) << "not yet gone";

    Restart();
    store = Built<StoreController>(kStoreSlot);
    ASSERT_NE(store, nullptr);
    // Nobody serves the clients behind, so every coin on the counter comes from the paid order.
    RunFor(10.0);
    EXPECT_EQ(store->paymentStack->Count(), owed);
}

INSTANTIATE_TEST_SUITE_P(Moments, PaidClientRestartTest,
                         ::testing::Values(Moment::MidPayment, Moment::PaidAndWaitingToLeave),
                         [](const auto& test) {
                             return std::string(test.param == Moment::MidPayment ? "MidPayment"
                                                                                 : "PaidAndWaitingToLeave");
                         });

}  // namespace
}  // namespace driftwood::economy::testing
