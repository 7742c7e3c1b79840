// StoreController: the client queue, serving batches and their order, payment and handover, the
// cannot-sell check, restoring a half-served client, and battles.
#include "economy/store_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_types.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "store_test_support.hpp"

namespace driftwood::economy {
namespace {

using testing::FixedLevel;
using testing::TestCrew;

// Follows a client through the store: drawn from the level table or restored from the record,
// queued, served by the characters at the counter, paid for in coins and sent away. The store
// keeps the saved record and the ships in step, so the tests check both. Level tables, limits and
// intervals are set before the store starts on `record`, through Init or OpenWithFirstClient.
// Tests that build one store per case reset the record and destroy all objects between rounds, so
// no client, coin or character carries over.
class StoreControllerTest : public testing::StoreFixture {};

TEST_F(StoreControllerTest, NewClientsDrawTheirOrderAndPaymentFromTheCurrentLevel) {
    StoreController& s =
        MakeStore({FixedLevel(1, {{"Fish", 1}}), {4, 9, {{"Fish", 0, 3}, {"Wood", 0, 0}, {"Metal", 2, 5}}}});
    // Levels count from 0, so level 1 is the second entry: payment 4 to 9, metal 2 to 5.
    platform::SharedInt level("clientLevel", 1);
    s.clientLevel = platform::IntRef::Of(level);
    // Indexed by the metal amount drawn; the largest is 5, hence six places.
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 300; ++i) {
        auto client = s.CreateClientData();
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(client->orderList.size(), 3u);  // a line that drew 0 is kept
        EXPECT_EQ(client->orderList[0]->type, "Fish");
        EXPECT_EQ(client->orderList[2]->type, "Metal");
        EXPECT_EQ(client->orderList[1]->amount, 0);
        EXPECT_GE(client->paymentGold, 4);
        EXPECT_LE(client->paymentGold, 9);
        ++seen[static_cast<std::size_t>(client->orderList[2]->amount)];
        EXPECT_TRUE(client->stack.itemData.empty());
    }
    // Both ends of the range must turn up. With even odds, 300 draws miss one of four amounts with
    // a chance of about 4 × 0.75^300, which is practically nil.
    for (int amount = 2; amount <= 5; ++amount)
        EXPECT_GT(seen[static_cast<std::size_t>(amount)], 0) << amount;

    // The table has entries 0 and 1, so 2 is the first level outside it.
    level.Set(2);  // outside the table: a designer slip, no client
    platform::ScopedLogCapture log(false);
    EXPECT_EQ(s.CreateClientData(), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

TEST_F(StoreControllerTest, TheQueueFillsAtOnceThenOneShipPerSpawnIntervalAndEveryClientIsSaved) {
    StoreController& s = MakeStore({FixedLevel(1, {{"Fish", 1}})});
    s.spawnInterval = platform::FloatRef::Constant(1.0f);
    s.Init(record);
    EXPECT_EQ(s.clientStack->Count(), 1);  // the first client comes at once
    // 0.9 and then 1.1 seconds after the start bracket the one-second interval.
    RunFor(0.9);
    EXPECT_EQ(s.clientStack->Count(), 1);
    RunFor(0.2);
    EXPECT_EQ(s.clientStack->Count(), 2);
    // Time enough for five more ships, so it is the capacity that stops the queue.
    RunFor(5.0);
    EXPECT_EQ(s.clientStack->Count(), s.clientStack->Capacity());
    ASSERT_EQ(record.clients.size(), static_cast<std::size_t>(s.clientStack->Capacity()));
    for (std::size_t i = 0; i < record.clients.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(record.clients[i]->view);
        // Record and queue must agree place by place: the ship of saved client i carries the data
        // of queue entry i.
        EXPECT_EQ(record.clients[i]->view->GetComponent<stacks::StackItem>()->data,
                  s.clientStack->Data().itemData[i]);
    }
}

TEST_F(StoreControllerTest, EachCharacterAtTheCounterGivesOneItemPerTurnInOrderOfEntry) {
    struct Carrier {
        bool player;
        std::vector<std::pair<const char*, int>> items;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> order;
        std::vector<Carrier> carriers;  // in order of entry
        std::vector<int> itemsLeft;     // per carrier, after serving
        bool completes;
        std::vector<int> linesLeft;  // when not complete
    };
    // In the third case the player gives the one fish, keeping one. The first wood turn takes one
    // from each carrier, the second finds wood only with the bot: 2 + 1 = 3, which leaves {1, 0}.
    // The last case has nobody at the counter, so an order of nothing needs no giver.
    const std::vector<Case> cases = {
        {"the fish run out: the fish line is left short and the wood line finds nothing",
         {{"Fish", 5}, {"Wood", 2}},
         {{true, {{"Fish", 3}}}},
         {0},
         false,
         {2, 2}},
        {"the first two by entry cover a line of two; the third keeps his",
         {{"Wood", 2}},
         {{false, {{"Wood", 1}}}, {true, {{"Wood", 1}}}, {false, {{"Wood", 1}}}},
         {0, 0, 1},
         true,
         {}},
        {"lines in order, each turn from everyone still holding the good",
         {{"Fish", 1}, {"Wood", 3}},
         {{true, {{"Fish", 2}, {"Wood", 1}}}, {false, {{"Wood", 2}}}},
         {1, 0},
         true,
         {}},
        {"an order of nothing completes on the first pass", {{"Fish", 0}}, {}, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = core::StoreData{};
        completed = 0;
        MakeStore({FixedLevel(3, c.order)});
        // Keeps a second client from arriving and being served within the two seconds.
        store->spawnInterval = platform::FloatRef::Constant(100.0f);
        std::vector<TestCrew> carriers;
        for (const Carrier& carrier : c.carriers) {
            TestCrew crew =
                carrier.player ? MakePlayer(10) : MakeBot("Bot" + std::to_string(carriers.size()), 10);
            for (const auto& [type, count] : carrier.items) Give(crew, type, count);
            carriers.push_back(crew);
        }
        ClientController& client = OpenWithFirstClient();
        // Moved only once the client is there and all in one step, so they enter in the order of
        // the case.
        for (const TestCrew& crew : carriers) crew.object->transform().SetPosition(kAtCounter);
        RunFor(2.0);

        for (std::size_t i = 0; i < carriers.size(); ++i)
            EXPECT_EQ(carriers[i].bag->Count(), c.itemsLeft[i]) << i;
        EXPECT_EQ(completed, c.completes ? 1 : 0);
        if (!c.completes) {
            // Read only for an unfinished order: a served ship sails off and is destroyed, and
            // `client` would then refer to nothing.
            EXPECT_EQ(LineAmounts(client), c.linesLeft);
        }
        engine().DestroyAllObjects();
        RunFrames(1);
    }
}

TEST_F(StoreControllerTest, TurnsComeEveryFifthOfASecond) {
    // Five wanted and three carried: the line stays open, so all three handovers belong to one run
    // of turns.
    MakeStore({FixedLevel(3, {{"Fish", 5}})});
    TestCrew player = MakePlayer();
    Give(player, "Fish", 3);
    OpenWithFirstClient();
    MoveTo(player, kAtCounter);
    std::vector<double> handedAt;
    int carried = player.bag->Count();
    for (int frame = 0; frame < 90; ++frame) {
        // Stepping frame by frame gives the time of each handover to within a frame. Two items
        // given in one frame would be recorded once and fail the count of three.
        RunFrames(1);
        if (player.bag->Count() < carried) handedAt.push_back(engine().time().time);
        carried = player.bag->Count();
    }
    ASSERT_EQ(handedAt.size(), 3u);
    for (std::size_t i = 1; i < handedAt.size(); ++i) {
        EXPECT_GE(handedAt[i] - handedAt[i - 1], StoreController::kServeTurnSeconds - 1e-6);
        // A turn can only fall on a frame, so the gap may exceed the turn length slightly; two
        // frames are allowed.
        EXPECT_LT(handedAt[i] - handedAt[i - 1], StoreController::kServeTurnSeconds + 2 * kFrame);
    }
}

TEST_F(StoreControllerTest, ACompleteOrderPaysWithinTheFlightThenSailsAwayAndTheGoldReachesThePlayer) {
    StoreController& s = MakeStore({FixedLevel(4, {{"Fish", 1}})});
    // No second client may come, or the queue would not be empty after the sale.
    s.spawnInterval = platform::FloatRef::Constant(100.0f);
    TestCrew player = MakePlayer();
    Give(player, "Fish", 1);
    ClientController& client = OpenWithFirstClient();
    // Kept for its address only: the record may be gone once the client is served, so it is
    // compared below but not read.
    const core::ClientData* served = client.data.get();
    // Turns false when the ship is destroyed, which a plain reference could not show.
    platform::Ref<platform::GameObject> ship(&client.gameObject());
    MoveTo(player, kAtCounter);

    ASSERT_TRUE(RunUntil([&] { return completed == 1; }, 1.0));
    const double completeAt = engine().time().time;
    ASSERT_TRUE(RunUntil([&] { return s.paymentStack->Count() == 4; }, 1.0));
    // The extra frame is there because RunUntil notices the last coin only after a full step.
    EXPECT_LE(engine().time().time - completeAt, StoreController::kPaymentSeconds + kFrame);

    // He walks off as the coins start flying to him: a started handover still empties the counter.
    ASSERT_TRUE(RunUntil([&] { return s.paymentStack->Count() < 4; }, 1.0));
    MoveTo(player, kAway);
    ASSERT_TRUE(RunUntil([&] { return world->playerGoldAmount.Value() == 4; }, 2.0));
    EXPECT_EQ(s.paymentStack->Count(), 0);

    EXPECT_TRUE(std::none_of(record.clients.begin(), record.clients.end(),
                             [&](const auto& c) { return c.get() == served; }));
    EXPECT_EQ(s.clientStack->Count(), 0);
    // The client has left record and queue already, but the ship is still under way.
    EXPECT_TRUE(ship);
    RunFor(StoreController::kLeaveSeconds + 0.1);
    EXPECT_FALSE(ship);  // gone once it reached the leave point
    EXPECT_EQ(completed, 1);
}

TEST_F(StoreControllerTest, AFullPaymentStackTakesWhatFitsAndTheRestOfThePaymentIsGone) {
    struct Case {
        const char* name;
        int onCounter;  // coins already there, of a limit of 2
        int payment;
    };
    const Case cases[] = {{"already full: no gold at all", 2, 3}, {"room for one of three", 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = core::StoreData{};
        // Coins in the record are back on the counter when the store starts.
        for (int i = 0; i < c.onCounter; ++i) core::AddRecord(record.stack.itemData).type = "Gold";
        completed = 0;
        StoreController& s = MakeStore({FixedLevel(c.payment, {{"Fish", 1}})});
        s.paymentStack->itemLimit = platform::IntRef::Constant(2);
        TestCrew bot = MakeBot("Bot");  // bots serve but take no gold
        Give(bot, "Fish", 1);
        OpenWithFirstClient();
        MoveTo(bot, kAtCounter);
        ASSERT_TRUE(RunUntil([&] { return completed == 1; }, 1.0));
        // Lets coins still in flight land before they are counted.
        RunFor(1.0);
        // Two in both cases: 2 + 0 when already full, 1 + 1 when one of the three coins fits.
        EXPECT_EQ(s.paymentStack->Count(), 2);
        // The coins that did not fit must not be left lying in the scene either.
        EXPECT_EQ(LooseItems("Gold"), 0);
        engine().DestroyAllObjects();
        RunFrames(1);
    }
}

// The check runs as the player walks in and needs all of these: a full bag, a waiting client,
// nothing in the bag that client wants, and a bin never used.
TEST_F(StoreControllerTest, TheCannotSellSignalFiresForAFullBagNobodyWantsUnlessTheBinWasUsed) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> bag;  // of a limit of 2
        bool binUsed;
        bool clientWaiting;
        bool fires;
    };
    const Case cases[] = {
        {"full of metal, the client wants fish", {{"Metal", 2}}, false, true, true},
        {"the same after the bin was used", {{"Metal", 2}}, true, true, false},
        {"not full", {{"Metal", 1}}, false, true, false},
        {"full with one fish in it", {{"Metal", 1}, {"Fish", 1}}, false, true, false},
        {"no client waiting", {{"Metal", 2}}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = core::StoreData{};
        cantSell = 0;
        // `world` outlives the round, so the flag is set in every case, not only where it is true.
        world->didUsedTrashBin = c.binUsed;
        StoreController& s = MakeStore({FixedLevel(1, {{"Fish", 2}})});
        // A queue with no places is how a case gets a store without clients.
        if (!c.clientWaiting) s.clientStack->itemLimit = platform::IntRef::Constant(0);
        TestCrew player = MakePlayer(2);
        for (const auto& [type, count] : c.bag) Give(player, type, count);
        s.Init(record);
        // The client must have arrived before the player enters, or there is no order to compare
        // the bag with.
        RunFor(0.5);
        EXPECT_EQ(s.FirstClient() != nullptr, c.clientWaiting);
        MoveTo(player, kAtCounter);
        EXPECT_EQ(cantSell, c.fires ? 1 : 0);
        // The player counts as inside whether or not the signal fired.
        EXPECT_EQ(s.InsideOwner(), player.owner);
        engine().DestroyAllObjects();
        RunFrames(1);
    }
}

TEST_F(StoreControllerTest, ASavedQueueComesBackInOrderWithWhatEachClientStillWants) {
    // Two half-served clients: both hold two fish already, and one wants 1 more, the other 4.
    for (int amount : {1, 4}) {
        auto& client = core::AddRecord(record.clients);
        client.paymentGold = 5;
        core::AddRecord(client.orderList) = {"Fish", amount};
        for (int i = 0; i < 2; ++i) core::AddRecord(client.stack.itemData) = {"Fish", true, false};
    }
    // The copy shares the client records instead of cloning them, so Init's changes, such as
    // `view`, show here and the comparisons below are by identity.
    const auto saved = record.clients;
    // New clients want wood and pay 1, so a restored one, with fish and 5, cannot be mistaken for
    // them.
    StoreController& s = MakeStore({FixedLevel(1, {{"Wood", 1}})});
    s.Init(record);
    // In the same order, not added twice; the queue's third place takes a new client.
    ASSERT_EQ(record.clients.size(), 3u);
    ASSERT_EQ(core::RecordList<core::ClientData>(record.clients.begin(), record.clients.begin() + 2), saved);
    ASSERT_EQ(s.clientStack->Count(), 3);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        ClientController* ship = saved[i]->view.Get();
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->stack->LandedCount(), 2);
        EXPECT_EQ(LineAmounts(*ship), std::vector<int>{saved[i]->orderList[0]->amount});
        // The whole sinking depth is spread over what is still missing.
        EXPECT_FLOAT_EQ(ship->SinkValuePerItem(), (ClientController::kFullSinkDepth - ship->sinkLimit) /
                                                      saved[i]->orderList[0]->amount);
    }

    TestCrew bot = MakeBot("Bot");
    // One fish is enough, because the two already aboard are not asked for again.
    Give(bot, "Fish", 1);
    ASSERT_TRUE(RunUntil([&] { return s.FirstClient() == saved[0]->view.Get(); }, 1.0));
    MoveTo(bot, kAtCounter);
    ASSERT_TRUE(RunUntil([&] { return completed == 1; }, 1.0));
    RunFor(1.0);
    // The saved payment of 5, not the level's 1; it stays on the counter because bots take no
    // gold.
    EXPECT_EQ(s.paymentStack->Count(), 5);
    EXPECT_EQ(record.clients.front(), saved[1]);
}

TEST_F(StoreControllerTest, SavedClientsBeyondAShorterQueueAreLetGo) {
    for (int i = 0; i < 3; ++i) core::AddRecord(core::AddRecord(record.clients).orderList) = {"Fish", 1};
    const auto first = record.clients.front();
    StoreController& s = MakeStore({FixedLevel(1, {{"Fish", 1}})});
    // Set before Init, which restores only as many clients as the queue holds.
    s.clientStack->itemLimit = platform::IntRef::Constant(1);
    s.Init(record);
    // Gives the surplus ships a frame to be destroyed.
    RunFrames(1);
    EXPECT_EQ(s.clientStack->Count(), 1);
    ASSERT_EQ(record.clients.size(), 1u);
    EXPECT_EQ(record.clients.front(), first);
    // Letting a client go removes its ship from the scene too, not just its record.
    EXPECT_EQ(engine().FindObjectsOfType<ClientController>().size(), 1u);
}

}  // namespace
}  // namespace driftwood::economy
