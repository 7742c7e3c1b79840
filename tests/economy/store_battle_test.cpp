// Battles: the battle channels send the store's queue to the leave point, hide its counter and
// stop its serving, and bring everything back afterwards; a factory keeps working through it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "economy/factory_controller.hpp"
#include "store_test_support.hpp"

namespace driftwood::economy {
namespace {

using testing::FixedLevel;
using testing::TestCrew;

class StoreBattleTest : public testing::StoreFixture {
  protected:
    void Raise(const char* channel) { signals().GetSignalChannel(channel).Raise(); }
};

TEST_F(StoreBattleTest, TheQueueSailsOffAndTheCounterClosesUntilTheBattleEndsWhileFactoriesWorkOn) {
    StoreController& s = MakeStore({FixedLevel(2, {{"Fish", 1}})});
    s.spawnInterval = platform::FloatRef::Constant(0.5f);
    core::FactoryData factoryRecord;
    factoryRecord.key = "WoodFactory";
    factoryRecord.itemData.type = "Wood";
    platform::GameObject* factoryRoot = engine().Instantiate("WoodFactory");
    ASSERT_NE(factoryRoot, nullptr);
    factoryRoot->transform().SetPosition({-10.0f, 0.0f, 0.0f});
    auto& factory = *factoryRoot->GetComponent<FactoryController>();
    factory.Init(factoryRecord);

    TestCrew player = MakePlayer();
    Give(player, "Fish", 2);
    s.Init(record);
    // The third ship is still sailing in when the battle starts: it stops and counts as arrived.
    ASSERT_TRUE(RunUntil([&] { return s.clientStack->Count() == 3; }, 3.0));
    ASSERT_EQ(s.clientStack->LandedCount(), 2);
    Raise(core::ChannelNames::BattleStartedEvent);
    RunFrames(1);
    EXPECT_EQ(s.clientStack->LandedCount(), 3);

    MoveTo(player, kAtCounter);
    const int woodBefore = factory.stack->Count();
    RunFor(StoreController::kEvacuationDelaySeconds + StoreController::kEvacuationSeconds + 0.1);
    const glm::vec3 leave = s.leavePoint->transform().Position();
    for (const auto& ship : s.clientStack->Items())
        EXPECT_LT(glm::distance(ship->transform().Position(), leave), 1e-3f);
    EXPECT_FALSE(s.deskMesh->activeSelf());
    RunFor(2.0);
    EXPECT_EQ(player.bag->Count(), 2);  // no serving in a battle
    EXPECT_EQ(s.clientStack->Count(), 3);
    EXPECT_EQ(record.clients.size(), 3u);  // the queue is only moved away, not let go
    EXPECT_GT(factory.stack->Count(), woodBefore);

    Raise(core::ChannelNames::BattleEndEvent);
    for (int i = 0; i < s.clientStack->LandedCount(); ++i)
        EXPECT_LT(glm::distance(s.clientStack->Items()[static_cast<std::size_t>(i)]->transform().Position(),
                                s.clientStack->PlacePosition(i)),
                  1e-3f);
    EXPECT_TRUE(s.deskMesh->activeSelf());
    RunFor(1.0);
    EXPECT_EQ(player.bag->Count(), 1);  // serving starts again with the first ship
    EXPECT_EQ(completed, 1);
}

TEST_F(StoreBattleTest, ABattleEndingBeforeTheShipsLeftStopsTheirVoyageAtOnce) {
    StoreController& s = MakeStore({FixedLevel(2, {{"Fish", 1}})});
    s.Init(record);
    ASSERT_TRUE(RunUntil([&] { return s.FirstClient() != nullptr; }, 1.0));
    Raise(core::ChannelNames::BattleStartedEvent);
    RunFor(0.5);  // halfway out to sea
    Raise(core::ChannelNames::BattleEndEvent);
    RunFor(1.0);
    EXPECT_LT(glm::distance(s.FirstClient()->transform().Position(), s.clientStack->PlacePosition(0)), 1e-3f);
}

}  // namespace
}  // namespace driftwood::economy
