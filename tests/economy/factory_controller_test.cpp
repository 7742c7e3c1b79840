// FactoryController: production up to the stack limit, the real-time reveal, hand-out order
// (the player first, bots at random), presence by trigger, and stack sizes by upgrade level.
#include "economy/factory_controller.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/factory_data.hpp"
#include "economy_test_support.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::economy {
namespace {

using testing::TestCrew;

class FactoryControllerTest : public testing::EconomyFixture {
  protected:
    static constexpr glm::vec3 kInside{0.0f, 0.0f, -0.9f};

    // A fish factory at the origin from its template, not yet started.
    FactoryController& MakeFactory() {
        record.key = "FishFactory";
        record.itemData.type = "Fish";
        platform::GameObject* root = engine().Instantiate("FishFactory");
        FactoryController* factory = root ? root->GetComponent<FactoryController>() : nullptr;
        EXPECT_NE(factory, nullptr);
        generated += factory->OnGenerateItem.Connect([this](stacks::StackItem& item) {
            ++generatedCount;
            hiddenWhenGenerated = hiddenWhenGenerated && !item.gameObject().activeSelf();
        });
        return *factory;
    }

    // Starts with `stocked` landed fish on the output stack and production slowed right down.
    FactoryController& StockedFactory(int stocked) {
        for (int i = 0; i < stocked; ++i) core::AddRecord(record.stack.itemData).type = "Fish";
        FactoryController& factory = MakeFactory();
        factory.generateInterval = platform::FloatRef::Constant(1000.0f);
        factory.Init(record);
        return factory;
    }

    core::FactoryData record;
    platform::SubscriptionBag generated;
    int generatedCount = 0;
    bool hiddenWhenGenerated = true;
};

TEST_F(FactoryControllerTest, ProducesUntilTheStackIsFullAndResumesTheFrameAfterAnItemIsTaken) {
    FactoryController& factory = MakeFactory();
    factory.Init(record);
    stacks::StackController& stack = *factory.stack;
    const int limit = stack.Capacity();
    ASSERT_GT(limit, 0);
    EXPECT_EQ(generatedCount, 1);  // the first item is made at once

    RunFor(limit * factory.generateInterval.Value() + 1.0);
    EXPECT_EQ(stack.LandedCount(), limit);
    EXPECT_EQ(generatedCount, limit);
    EXPECT_TRUE(hiddenWhenGenerated);
    EXPECT_EQ(record.stack.itemData.size(), static_cast<std::size_t>(limit));  // saved with the factory

    RunFor(5.0);
    EXPECT_EQ(generatedCount, limit);  // a full stack makes nothing

    stacks::StackItem* taken = stack.TakeLastItem("Fish");
    ASSERT_NE(taken, nullptr);
    engine().Destroy(&taken->gameObject());
    RunFrames(1);
    EXPECT_EQ(generatedCount, limit + 1);
}

TEST_F(FactoryControllerTest, AnItemAlreadyMadeStillJoinsWhileGameTimeIsFrozenAndNoNewOneIsMade) {
    FactoryController& factory = MakeFactory();
    factory.Init(record);
    stacks::StackController& stack = *factory.stack;
    ASSERT_EQ(generatedCount, 1);
    engine().SetTimeScale(0.0);
    RunFrames(120);  // two real seconds: the reveal runs on real time, the flight and the wait do not
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(generatedCount, 1);

    engine().SetTimeScale(1.0);
    RunFor(factory.generateInterval.Value() + 0.5);
    EXPECT_EQ(stack.LandedCount(), 1);
    EXPECT_EQ(generatedCount, 2);
}

TEST_F(FactoryControllerTest, ThePlayerIsServedFirstWhileHisBagHasRoomThenTheBotsShareAtRandom) {
    struct Case {
        const char* name;
        int playerBag;         // the player's bag limit; he walks in carrying two wood
        int expectPlayerFish;  // of the six in stock and the one made once the first is taken
        bool botsServed;
    };
    const Case cases[] = {
        {"room in the player's bag", 20, 7, false},
        {"the player's bag full", 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = core::FactoryData{};
        FactoryController& factory = StockedFactory(6);
        TestCrew bot1 = MakeBot("Bot1");
        TestCrew player = MakePlayer(c.playerBag);
        TestCrew bot2 = MakeBot("Bot2");
        Give(player, "Wood", 2);
        // All in the same step: entries come in creation order, the player between the bots.
        for (const TestCrew* crew : {&bot1, &player, &bot2}) crew->object->transform().SetPosition(kInside);
        RunFrames(2);
        ASSERT_EQ(factory.InsideCrews().size(), 3u);

        RunFor(3.0);
        EXPECT_EQ(CountOf(*player.bag, "Fish"), c.expectPlayerFish);
        const int bots = CountOf(*bot1.bag, "Fish") + CountOf(*bot2.bag, "Fish");
        EXPECT_EQ(bots, 7 - c.expectPlayerFish);
        if (c.botsServed) {
            EXPECT_GT(CountOf(*bot1.bag, "Fish"), 0);
            EXPECT_GT(CountOf(*bot2.bag, "Fish"), 0);
        }
        EXPECT_EQ(factory.stack->Count(), 0);
        engine().DestroyAllObjects();
        RunFrames(1);
    }
}

TEST_F(FactoryControllerTest, HandsOutOneItemPerIntervalAndNothingWhileBagsAreFull) {
    FactoryController& factory = StockedFactory(6);
    TestCrew bot = MakeBot("Bot", 2);
    MoveTo(bot, kInside);
    RunFor(factory.collectItemFrequency.Value() * 0.5);
    EXPECT_EQ(CountOf(*bot.bag, "Fish"), 1);
    RunFor(factory.collectItemFrequency.Value());
    EXPECT_EQ(CountOf(*bot.bag, "Fish"), 2);
    RunFor(2.0);
    EXPECT_EQ(CountOf(*bot.bag, "Fish"), 2);
    EXPECT_EQ(factory.stack->Count(), 5);  // the first take made room for one more
}

TEST_F(FactoryControllerTest, AnItemStillFlyingOntoTheStackCannotBeHandedOut) {
    FactoryController& factory = MakeFactory();
    factory.stack->moveDuration = platform::FloatRef::Constant(2.0f);
    factory.generateInterval = platform::FloatRef::Constant(1000.0f);
    TestCrew player = MakePlayer();
    factory.Init(record);
    MoveTo(player, kInside);
    RunFor(factory.itemGenerateDelay.Value() + 1.5);
    EXPECT_EQ(factory.stack->Count(), 1);
    EXPECT_EQ(player.bag->Count(), 0);
    RunFor(1.0);
    EXPECT_EQ(CountOf(*player.bag, "Fish"), 1);
}

TEST_F(FactoryControllerTest, EachEnteringColliderListsTheCharacterOnceAndEachExitRemovesOneEntry) {
    FactoryController& factory = StockedFactory(0);
    TestCrew bot = MakeBot("Bot");
    TestCrew stranger = MakeBot("Stranger");
    stranger.object->tag = "Untagged";
    auto& body = *bot.object->GetComponent<platform::Collider>();
    factory.OnTriggerEnter(body);
    factory.OnTriggerEnter(body);
    factory.OnTriggerEnter(*stranger.object->GetComponent<platform::Collider>());
    EXPECT_EQ(factory.InsideCrews().size(), 2u);
    factory.OnTriggerExit(body);
    ASSERT_EQ(factory.InsideCrews().size(), 1u);
    EXPECT_EQ(factory.InsideCrews()[0].Get(), bot.crew);

    MoveTo(bot, kInside);  // the physics sees it too
    EXPECT_EQ(factory.InsideCrews().size(), 2u);
    MoveTo(bot, kAway);
    EXPECT_EQ(factory.InsideCrews().size(), 1u);
}

TEST_F(FactoryControllerTest, TheOutputStackGrowsWithItsUpgradeLevel) {
    FactoryController& factory = StockedFactory(0);
    ASSERT_GE(factory.stackLimits.size(), 2u);
    platform::SharedInt& level = signals().GetSharedInt("fishFactoryStackSizeUpgradeIndex");
    ASSERT_EQ(factory.stackSizeUpgradeIndex, &level);
    EXPECT_EQ(factory.stack->Capacity(), factory.stackLimits.front());
    level.Set(1);
    EXPECT_EQ(factory.stack->Capacity(), factory.stackLimits[1]);
    level.Set(99);  // past the table: the last size holds
    EXPECT_EQ(factory.stack->Capacity(), factory.stackLimits.back());
}

}  // namespace
}  // namespace driftwood::economy
