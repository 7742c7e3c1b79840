// OnBoardingController: each step's waits and effects in the order of a whole first run, battles
// holding the wood factory back, restarts in the middle of a step, and a finished tutorial.
#include "onboarding/onboarding_controller.hpp"

#include <gtest/gtest.h>

#include "onboarding_test_support.hpp"

namespace driftwood::onboarding {
namespace {

using Events = OnBoardingController::Events;

class OnBoardingControllerTest : public testing::OnboardingFixture {};

TEST_F(OnBoardingControllerTest, AFirstRunOpensTheRaftOneBuildingAtATime) {
    BuildScene();
    RunFrames(1);
    const OnboardingSettings waits;  // the shipped values are the built-in ones
    ASSERT_EQ(OnboardingSettings::Read(&content).hrDelay, waits.hrDelay);

    // 0: the fish factory comes with the tenth coin, not the ninth.
    world().playerGoldAmount.Set(9);
    RunFor(1.0);
    EXPECT_TRUE(world().unlockPoint.list.empty());
    world().playerGoldAmount.Set(10);
    RunFrames(1);
    EXPECT_TRUE(IsOpen(holder().fishFactory));
    EXPECT_EQ(level(), 1);

    // 1: the store comes with the first goods carried.
    RunFor(1.0);
    EXPECT_FALSE(IsOpen(holder().store));
    Carry();
    RunFrames(1);
    EXPECT_TRUE(IsOpen(holder().store));
    EXPECT_EQ(level(), 2);

    // 2: crew hiring 4 s after both are paid.
    Take(holder().fishFactory);
    RunFor(5.0);
    EXPECT_FALSE(IsOpen(holder().hr)) << "the store is still open";
    Take(holder().store);
    ExpectPlacedAfter(holder().hr, waits.hrDelay);
    EXPECT_EQ(level(), 3);

    // 3: the battle pad 2 s after hiring is paid and a crew member hired; the tutorial flag goes.
    Take(holder().hr);
    RunFor(5.0);
    EXPECT_FALSE(IsOpen(holder().battleTrigger)) << "nobody hired yet";
    EXPECT_TRUE(world().onBoarding);
    Hire();
    ExpectPlacedAfter(holder().battleTrigger, waits.battleTriggerDelay);
    EXPECT_FALSE(world().onBoarding);
    EXPECT_EQ(level(), 4);

    // 4-6: paying the pad raises the client level, offers the second fish factory a frame later
    // and the second store a second after, which also opens the upgrade panel.
    EXPECT_EQ(world().clientLevel.Value(), 0);
    Take(holder().battleTrigger);
    RunFrames(1);
    EXPECT_EQ(world().clientLevel.Value(), 1);
    EXPECT_EQ(level(), 6);
    EXPECT_FALSE(IsOpen(holder().secondFishFactory));
    RunFrames(1);
    ASSERT_TRUE(IsOpen(holder().secondFishFactory));
    EXPECT_TRUE(OpenPoint(holder().secondFishFactory)->data->rewarded);
    EXPECT_FALSE(world().isUpgradeActive.Value());
    ExpectPlacedAfter(holder().secondStore, waits.secondStoreDelay);
    EXPECT_TRUE(world().isUpgradeActive.Value());
    EXPECT_EQ(level(), 7);

    // 7: the wood factory 4 s after the second store is paid; the unpaid offer holds nothing up.
    Take(holder().secondStore);
    ExpectPlacedAfter(holder().woodFactory, waits.woodFactoryDelay);
    EXPECT_EQ(level(), 8);

    // 8-11: paying it raises the level twice in one frame, offers the second wood factory with
    // its upgrade a frame later, and the workshop a second after.
    Take(holder().woodFactory);
    RunFrames(1);
    EXPECT_EQ(world().clientLevel.Value(), 3);
    EXPECT_EQ(level(), 11);
    EXPECT_FALSE(world().canUpgradeWoodStack.Value());
    RunFrames(1);
    EXPECT_TRUE(IsOpen(holder().secondWoodFactory));
    EXPECT_TRUE(world().canUpgradeWoodStack.Value());
    ExpectPlacedAfter(holder().weaponGenerator, waits.weaponGeneratorDelay);
    EXPECT_EQ(level(), 12);

    // 12: the metal factory, and the sword upgrade with it, 2 s after the workshop is paid.
    Take(holder().weaponGenerator);
    RunFor(waits.metalFactoryDelay - 0.05);
    EXPECT_FALSE(world().canUpgradeSword.Value());
    RunFor(0.1);
    EXPECT_TRUE(IsOpen(holder().metalFactory));
    EXPECT_TRUE(world().canUpgradeSword.Value());
    EXPECT_EQ(level(), 13);

    // 13-15: paying it raises the level twice more and ends the tutorial; the last offer follows.
    Take(holder().metalFactory);
    RunFrames(1);
    EXPECT_EQ(world().clientLevel.Value(), 5);
    EXPECT_EQ(level(), OnBoardingController::kStepCount);
    RunFrames(1);
    EXPECT_TRUE(IsOpen(holder().secondMetalFactory));
    EXPECT_TRUE(world().canUpgradeMetalStack.Value());

    RunFor(20.0);
    EXPECT_EQ(world().unlockPoint.list.size(), 3u) << "the three offers stay open";
    EXPECT_EQ(world().clientLevel.Value(), 5);
    EXPECT_EQ(Events(), (std::vector<std::string>{Events::Fish, Events::Store, Events::Hr, Events::Battle,
                                                  Events::SecondFish, Events::SecondStore, Events::Wood,
                                                  Events::SecondWood, Events::Weapon, Events::Metal,
                                                  Events::SecondMetal}));
}

TEST_F(OnBoardingControllerTest, TheWoodFactoryWaitsForTheBattleToEnd) {
    BuildScene();
    ASSERT_TRUE(PlayTo(7));
    platform::SharedBool& battle = signals().GetSharedBool("isBattleMode");
    battle.Set(true);
    Take(holder().secondStore);
    RunFor(10.0);
    EXPECT_FALSE(IsOpen(holder().woodFactory));
    battle.Set(false);
    RunFrames(1);
    EXPECT_TRUE(IsOpen(holder().woodFactory));
}

TEST_F(OnBoardingControllerTest, ARestartDuringTheCrewHiringWaitWaitsTheWholeFourSecondsAgain) {
    BuildScene();
    ASSERT_TRUE(PlayTo(2));
    PayGoldPoints();
    RunFor(3.0);
    Restart();
    EXPECT_EQ(level(), 2);
    RunFrames(1);
    ExpectPlacedAfter(holder().hr, OnboardingSettings{}.hrDelay);
    EXPECT_EQ(Events(), std::vector<std::string>{Events::Hr});
}

TEST_F(OnBoardingControllerTest, ARestartWithTheBattlePadUnpaidWaitsForItWithoutRaisingTheLevelAgain) {
    BuildScene();
    ASSERT_TRUE(PlayTo(4));
    ASSERT_TRUE(IsOpen(holder().battleTrigger));
    Restart();
    EXPECT_EQ(level(), 4);
    EXPECT_FALSE(world().onBoarding);
    RunFor(5.0);
    EXPECT_EQ(world().clientLevel.Value(), 0);
    Take(holder().battleTrigger);
    RunFrames(1);
    EXPECT_EQ(world().clientLevel.Value(), 1);
}

TEST_F(OnBoardingControllerTest, ARestartWithTheFishOfferOpenHoldsTheSecondStoreUntilTheOfferIsTaken) {
    BuildScene();
    ASSERT_TRUE(PlayTo(6));
    RunFrames(2);
    ASSERT_TRUE(IsOpen(holder().secondFishFactory));
    ASSERT_FALSE(IsOpen(holder().secondStore));
    Restart();
    EXPECT_EQ(level(), 6);
    RunFor(3.0);
    EXPECT_FALSE(IsOpen(holder().secondStore));
    Take(holder().secondFishFactory);
    RunFrames(1);
    ExpectPlacedAfter(holder().secondStore, OnboardingSettings{}.secondStoreDelay);
}

TEST_F(OnBoardingControllerTest, AFinishedTutorialStartsNothing) {
    for (int saved : {OnBoardingController::kStepCount, 40}) {
        SCOPED_TRACE(saved);
        engine().DestroyAllObjects();  // the old scene saves as it goes
        prefs().DeleteAll();
        prefs().SetInt("login", 0);
        prefs().SetInt("playerLevel", saved);
        RestartEngine();
        BuildScene();
        world().playerGoldAmount.Set(50);
        Carry();
        Hire();
        RunFor(20.0);
        EXPECT_TRUE(world().unlockPoint.list.empty());
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(level(), saved);
        EXPECT_FALSE(tutorial->currentStep().IsRunning());
    }
}

}  // namespace
}  // namespace driftwood::onboarding
