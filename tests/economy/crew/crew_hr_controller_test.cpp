// Crew hiring on the raft's dock: candidates arriving while there is room, the coin-by-coin pace,
// leaving mid-payment, the crew limit (no coin for a hire without a place), the battle rules, and a
// half-paid candidate across a restart.
#include "economy/crew_hr_controller.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/channel_names.hpp"
#include "core/record_list.hpp"
#include "crew_test_support.hpp"
#include "economy/bot_crew_controller.hpp"
#include "economy/crew_hr_item.hpp"
#include "economy/order_item_view.hpp"

namespace driftwood::economy::testing {
namespace {

// The tests act as the player would: they set his gold, move him on and off the dock, and read the
// result from the waiting candidates' records and the crew list.
class CrewHRTest : public CrewFixture {
  protected:
    CrewHRController& BuildDock() {
        BuildScene();
        world().CreateData("CrewHR", kDockSlot);
        return *Built<CrewHRController>(kDockSlot);
    }
    void StepOn(CrewHRController& hr) { Place(*player, hr.transform().Position()); }
    // Place also runs three frames, so the physics has seen the player leave before the test goes
    // on.
    void StepOff() { Place(*player, kAside); }
    // Returns null after a recorded failure when nobody comes within 10 s.
    CrewHRItem* WaitForCandidate(CrewHRController& hr) {
        EXPECT_TRUE(RunUntil([&] { return hr.FirstCandidate() != nullptr; }, 10.0));
        return hr.FirstCandidate();
    }
    float Delay(CrewHRController& hr) { return hr.itemDeliveryDelay.Value(); }
    // Only the signal is raised. No fight takes place, so a test changes the crew list itself to
    // stand for losses.
    void Battle(const char* channel) { signals().GetSignalChannel(channel).Raise(); }
};

TEST_F(CrewHRTest, OneHundredGoldPaysAPriceOfTenFasterWithEveryCoin) {
    CrewHRController& hr = BuildDock();
    CrewHRItem* candidate = WaitForCandidate(hr);
    ASSERT_NE(candidate, nullptr);
    candidate->data->payment = 10;
    // The price was written directly into the record, so the badge has to be told to read it
    // again.
    candidate->UpdatePrice();
    std::vector<double> coins;
    auto sub = gold().OnChanged([&](const int&) { coins.push_back(engine().time().time); });
    gold().Set(100);
    // Setting the gold to 100 was itself a change and was recorded; only payments may remain in
    // the list.
    coins.clear();
    StepOn(hr);
    ASSERT_TRUE(RunUntil([&] { return candidate->data->payment == 0; }, 20.0));
    // One change per coin, ten for a price of 10. The pauses between them grow as the price
    // shrinks: delay / 9 after the first coin, delay / 2 after the eighth and the full delay
    // before the last. One frame is added for the step itself.
    ASSERT_EQ(coins.size(), 10u);
    // After coin i the step is delay / (10 - i): the remaining price, not the gold, is the limit.
    for (int i = 1; i < 10; ++i)
        EXPECT_NEAR(coins[i] - coins[i - 1], Delay(hr) / static_cast<float>(10 - i) + kFrame, 2.5 * kFrame)
            << "coin " << i + 1;
    EXPECT_EQ(gold().Value(), 90);
}

TEST_F(CrewHRTest, LeavingMidPaymentPausesItAndKeepsWhatWasPaid) {
    CrewHRController& hr = BuildDock();
    CrewHRItem* candidate = WaitForCandidate(hr);
    const int price = candidate->data->payment;
    // Two coins are fewer than the price, so the payment stops for lack of gold with the candidate
    // still waiting.
    gold().Set(2);
    StepOn(hr);
    ASSERT_TRUE(RunUntil([&] { return gold().Value() == 0; }, 10.0));
    StepOff();
    // The gold arrives only after the player has left; given earlier, it would have been spent at
    // once.
    gold().Set(50);
    RunFor(5.0);
    EXPECT_EQ(candidate->data->payment, price - 2);
    EXPECT_EQ(gold().Value(), 50);
    StepOn(hr);
    EXPECT_TRUE(RunUntil([&] { return candidate->data->payment == 0; }, 20.0));
    // The first two coins still count, so only price - 2 of the 50 is taken.
    EXPECT_EQ(gold().Value(), 50 - (price - 2));
}

TEST_F(CrewHRTest, APaidCandidateJoinsAndWalksToTheFirstSpawnPoint) {
    CrewHRController& hr = BuildDock();
    CrewHRItem* candidate = WaitForCandidate(hr);
    int generated = 0;
    auto sub =
        signals().GetSignalChannel(core::ChannelNames::CrewGenerateEvent).Register([&] { ++generated; });
    // Exactly the price, so this candidate can be paid but no other one after him.
    gold().Set(candidate->data->payment);
    StepOn(hr);
    ASSERT_TRUE(RunUntil([&] { return !world().crew.list.empty(); }, 20.0));
    EXPECT_EQ(generated, 1);
    BotCrewController* bot = world().crew.list.front()->view.Get();
    ASSERT_NE(bot, nullptr);
    // The crew list was empty, so the first place, number 0, is the one assigned.
    EXPECT_EQ(world().crew.list.front()->botSpawnID, 0);
    const glm::vec3 home = world().GetCrewSpawnPoint(0)->Position();
    EXPECT_TRUE(RunUntil(
        [&] { return glm::distance(bot->transform().Position() * glm::vec3(1, 0, 1), home) < 0.5f; }, 6.0));
    // The record left the queue when the hire was done.
    EXPECT_TRUE(std::none_of(hr.data->crews.begin(), hr.data->crews.end(),
                             [&](const auto& c) { return c == candidate->data; }));
}

TEST_F(CrewHRTest, NoCandidateComesAndNoCoinIsTakenWhileEveryPlaceIsTaken) {
    CrewHRController& hr = BuildDock();
    // The queue fills while one place is free.
    for (int i = 0; i + 1 < world().GetMaxCrewNumber(); ++i) core::AddRecord(world().crew.list);
    ASSERT_TRUE(RunUntil(
        [&] { return hr.crewStack->IsFull() && hr.crewStack->LandedCount() == hr.crewStack->Count(); },
        60.0));
    CrewHRItem* first = hr.FirstCandidate();
    gold().Set(first->data->payment + 40);
    StepOn(hr);
    // The last place is the dearest: at a coin a frame at most its price takes a while.
    ASSERT_TRUE(RunUntil(
        [&] { return static_cast<int>(world().crew.list.size()) == world().GetMaxCrewNumber(); }, 90.0));
    const int goldLeft = gold().Value();
    std::vector<int> prices;
    for (const auto& waiting : hr.data->crews) prices.push_back(waiting->payment);
    // A longer queue than the shipped one keeps candidates waiting here; with one boat none waits.
    if (hr.crewStack->Capacity() > 1) {
        ASSERT_FALSE(prices.empty());
    }
    RunFor(30.0);
    // The waiting candidates stay unpaid and no new one comes: the coins stay with the player.
    EXPECT_EQ(gold().Value(), goldLeft);
    std::vector<int> after;
    for (const auto& waiting : hr.data->crews) after.push_back(waiting->payment);
    EXPECT_EQ(after, prices);
    EXPECT_EQ(static_cast<int>(world().crew.list.size()), world().GetMaxCrewNumber());
}

TEST_F(CrewHRTest, BattleEndLowersTheFirstPriceToTheListEntryAndNeverRaisesIt) {
    CrewHRController& hr = BuildDock();
    // The price is looked up by crew size as the candidate arrives, so these two records must
    // exist first; they give him prices[2].
    core::AddRecord(world().crew.list);
    core::AddRecord(world().crew.list);
    CrewHRItem* candidate = WaitForCandidate(hr);
    const platform::IntList& prices = *hr.crewPriceList;
    ASSERT_EQ(candidate->data->payment, prices[2]);
    Battle(core::ChannelNames::BattleStartedEvent);
    RunFor(1.5);
    // Both crew members are gone before the battle ends, so the size is 0 and the price falls to
    // prices[0]. The badge has to follow the record.
    world().crew.list.pop_back();
    world().crew.list.pop_back();
    Battle(core::ChannelNames::BattleEndEvent);
    EXPECT_EQ(candidate->data->payment, prices[0]);
    EXPECT_EQ(candidate->itemView->GetItemCount(), prices[0]);
    // Back in its queue place at once.
    EXPECT_LT(glm::distance(candidate->transform().Position(), hr.crewStack->PlacePosition(0)), 0.01f);

    // Three members would mean prices[3], but the candidate keeps the lower price he already has.
    core::AddRecord(world().crew.list);
    core::AddRecord(world().crew.list);
    core::AddRecord(world().crew.list);
    Battle(core::ChannelNames::BattleStartedEvent);
    Battle(core::ChannelNames::BattleEndEvent);
    EXPECT_EQ(candidate->data->payment, prices[0]);
}

TEST_F(CrewHRTest, AfterABattleThatLeftNoCrewTheNextCandidateComesFiveSecondsLater) {
    CrewHRController& hr = BuildDock();
    Battle(core::ChannelNames::BattleStartedEvent);
    RunFor(3.0);
    // Three seconds of battle bring nobody, so whoever comes later was started by the end of the
    // battle.
    ASSERT_EQ(hr.crewStack->Count(), 0);
    Battle(core::ChannelNames::BattleEndEvent);
    // The five seconds count from the end signal, not from the building of the dock, with two
    // frames of tolerance.
    const double end = engine().time().time;
    ASSERT_TRUE(RunUntil([&] { return hr.crewStack->Count() > 0; }, 10.0));
    EXPECT_NEAR(engine().time().time - end, 5.0, 2 * kFrame);
}

TEST_F(CrewHRTest, AHalfPaidCandidateComesBackWithItsRemainingPrice) {
    CrewHRController& first = BuildDock();
    CrewHRItem* candidate = WaitForCandidate(first);
    // Copied to an int because Restart destroys the candidate, and the pointer may not be used
    // after it.
    const int price = candidate->data->payment;
    gold().Set(3);
    StepOn(first);
    ASSERT_TRUE(RunUntil([&] { return gold().Value() == 0; }, 10.0));
    Restart();
    CrewHRController* hr = Built<CrewHRController>(kDockSlot);
    ASSERT_NE(hr, nullptr);
    // The record is back as soon as the scene is built, but the candidate himself needs a moment
    // to reach the queue, hence the three seconds before he is asked for.
    ASSERT_FALSE(hr->data->crews.empty());
    EXPECT_EQ(hr->data->crews.front()->payment, price - 3);
    RunFor(3.0);
    ASSERT_NE(hr->FirstCandidate(), nullptr);
    // The badge has to show what is still owed: with a price of 10, for example, it would read 7.
    EXPECT_EQ(hr->FirstCandidate()->itemView->GetItemCount(), price - 3);
}

}  // namespace
}  // namespace driftwood::economy::testing
