// The advertisement contract as the game sees it: callbacks, arming, pacing, time scale, rewards.
#include "publisher/ads_manager.hpp"

#include <gtest/gtest.h>

#include "platform/log/capturing_log_sink.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "publisher/ad_screen.hpp"
#include "publisher_fixture.hpp"

namespace driftwood::publisher::testing {
namespace {

using platform::LogLevel;
using platform::ScopedLogCapture;
using BooleanOverride = AdsManager::BooleanOverride;

class AdsManagerTest : public PublisherFixture {};

TEST_F(AdsManagerTest, EveryCallbackArrivesExactlyOnce) {
    struct Case {
        AdsSetup setup;
        bool rewarded;
        bool shows;        // an advertisement comes up (the callback waits for its close)
        bool rewardValue;  // what a rewarded callback gets
    };
    const Case cases[] = {
        {AdsSetup::NoAds, true, false, false},   {AdsSetup::NoAds, false, false, false},
        {AdsSetup::Unready, true, false, false}, {AdsSetup::Unready, false, false, false},
        {AdsSetup::Ready, true, true, true},     {AdsSetup::Ready, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SetupName(c.setup)) + (c.rewarded ? " rewarded" : " interstitial"));
        RestartEngine();
        ScopedLogCapture quiet(false);
        MakeStarted(c.setup);
        NoPacing();
        // With pacing off and arming done, readiness alone decides whether the tested call shows
        // something. Without this call the ready interstitial case would only arm and answer at
        // once.
        ads().ShowInterstitial();  // arms

        int calls = 0;
        bool value = false;
        // The return value says whether an advertisement came up, not whether the callback ran;
        // the callback has to arrive in both cases.
        bool started = c.rewarded ? ads().ShowRewarded([&](bool v) { ++calls, value = v; })
                                  : ads().ShowInterstitial([&] { ++calls; }, -1.0f, false);
        EXPECT_EQ(started, c.shows);
        EXPECT_EQ(calls, c.shows ? 0 : 1) << "without an advertisement the answer comes inside the call";
        RunRealtime(5.0);  // headless advertisements close themselves after 3 s
        EXPECT_EQ(calls, 1);
        if (c.rewarded) {
            EXPECT_EQ(value, c.rewardValue);
        }
        EXPECT_FALSE(ads().IsInterstitialOrRewardedVisible());
        EXPECT_EQ(engine().time().timeScale, 1.0);
    }
}

TEST_F(AdsManagerTest, FirstInterstitialRequestOnlyArms) {
    MakeStarted();
    NoPacing();
    // With an advertisement loaded and pacing off, the missing first request is the only reason
    // left for the refusals below.
    ASSERT_TRUE(sdk().IsReady(AdFormat::Interstitial, "test-inter"));
    EXPECT_FALSE(ads().IsInterstitial(true)) << "forcing skips the pacing, not the arming";

    int calls = 0;
    EXPECT_FALSE(ads().ShowInterstitial([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sdk().screen(), nullptr);
    EXPECT_TRUE(ads().IsInterstitial(false));

    EXPECT_TRUE(ads().ShowInterstitial([&] { ++calls; }));
    EXPECT_NE(sdk().screen(), nullptr);
    EXPECT_TRUE(ads().interstitialVisible);
    EXPECT_EQ(calls, 1);
}

// The refused caller gets its own answer, false, inside the call, and the close of the running
// advertisement must not answer it again. Both counters therefore still stand at 1 after 4 s.
TEST_F(AdsManagerTest, SecondRequestDuringAnAdvertisementAnswersAtOnce) {
    MakeStarted();
    int first = 0, second = 0;
    bool secondValue = true;
    ASSERT_TRUE(ads().ShowRewarded([&](bool) { ++first; }));
    EXPECT_FALSE(ads().ShowRewarded([&](bool v) { ++second, secondValue = v; }));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(secondValue);
    ads().ShowInterstitial();  // arms, answers at once
    // The interstitial is loaded and now armed, so the refusal comes from the rewarded
    // advertisement on screen, which forcing does not override.
    EXPECT_FALSE(ads().IsInterstitial(true));
    RunRealtime(4.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, PacingCountsRealTimeWhileGameTimeStandsStill) {
    MakeStarted();
    // The SDK starts at 0.5 s and MakeStarted runs 1.2 s, so 0.7 s of the 40 s have passed and
    // 39.3 s remain. The tolerance absorbs rounding to whole frames.
    EXPECT_NEAR(ads().delayInterstitial(), 40.0 - 0.7, 0.05)
        << "started at the interval when the SDK came up";
    ads().ShowInterstitial();
    // Game time stops here for the rest of the test, so a countdown in game time would never reach
    // the end of the interval.
    engine().SetTimeScale(0.0);
    // 39.3 s less 39.0 s leaves about 0.3 s: an unforced request is still refused, while a forced
    // one is allowed since arming is done. The next 0.5 s carries the delay past zero.
    RunRealtime(39.0);
    EXPECT_FALSE(ads().IsInterstitial(false));
    EXPECT_TRUE(ads().IsInterstitial(true));
    RunRealtime(0.5);
    EXPECT_TRUE(ads().IsInterstitial(false));

    // After an interstitial closes the interval starts again.
    ASSERT_TRUE(ads().ShowInterstitial());
    RunRealtime(3.5);  // closed after 3 s: 39.5 s to go
    ASSERT_FALSE(ads().interstitialVisible);
    EXPECT_FALSE(ads().IsInterstitial(false));
    // Of the 39.5 s about 0.2 s remain after this wait, and the following 0.3 s uses them up. The
    // two steps together pin the restart to the close; a restart at the opening would have ended 3
    // s earlier.
    RunRealtime(39.3);
    EXPECT_FALSE(ads().IsInterstitial(false));
    RunRealtime(0.3);
    EXPECT_TRUE(ads().IsInterstitial(false));
    EXPECT_EQ(engine().time().timeScale, 0.0) << "the scale from before the advertisement";
}

// A negative override falls back to the configured 40 s, while zero and positive values replace
// it. Zero is therefore a real setting meaning no wait, not a sign for unset.
TEST_F(AdsManagerTest, IntervalOverride) {
    MakeStarted();
    const struct {
        float override_;
        float interval;
    } cases[] = {{-1.0f, 40.0f}, {0.0f, 0.0f}, {12.0f, 12.0f}};
    for (const auto& c : cases) {
        ads().delayInterstitialOverride = c.override_;
        EXPECT_EQ(ads().GetInterstitialDelay(), c.interval) << c.override_;
    }
    // Override 0: no pacing at all, even right after an interstitial.
    NoPacing();
    // Only arms; the call after it is the one that shows.
    ads().ShowInterstitial();
    ASSERT_TRUE(ads().ShowInterstitial());
    RunRealtime(3.5);
    RunRealtime(0.6);  // the next one loads
    EXPECT_TRUE(ads().IsInterstitial(false));
}

TEST_F(AdsManagerTest, TimeScaleHeldAtZeroDuringAnAdvertisementThenRestored) {
    for (double before : {1.0, 0.5}) {
        SCOPED_TRACE(before);
        RestartEngine();
        MakeStarted();
        engine().SetTimeScale(before);
        ASSERT_TRUE(ads().ShowRewarded([](bool) {}));
        EXPECT_EQ(engine().time().timeScale, 0.0);
        // Game time is noted after the advertisement opened. One second at the scale of 2 written
        // below would add about 2 s, so the limit of 0.05 s shows that the foreign write was
        // suppressed almost at once.
        const double gameTime = engine().time().time;
        engine().SetTimeScale(2.0);  // something writes the scale meanwhile
        RunRealtime(1.0);
        EXPECT_EQ(engine().time().timeScale, 0.0);
        EXPECT_LT(engine().time().time - gameTime, 0.05);
        // Brings the total to 3.5 s, past the close at 3 s. The scale must return to the value
        // from before the advertisement, not to the 2.0 written during it.
        RunRealtime(2.5);
        ASSERT_FALSE(ads().rewardedVisible);
        EXPECT_EQ(engine().time().timeScale, before);
    }
}

TEST_F(AdsManagerTest, RewardOnlyWhenWatchedToTheEnd) {
    auto mediation = Mediation();
    // Headless screens would otherwise close themselves at 3 s, and the test could not choose the
    // moment of closing.
    mediation.selfClose = SimulatedMediationSettings::SelfClose::Never;
    Make(Config(), mediation);
    RunRealtime(1.2);
    // One after another: a granted reward must not carry over to the next advertisement.
    const struct {
        double closeAt;
        bool reward;
    } cases[] = {{3.2, true}, {1.5, false}, {2.9, false}, {3.0, true}};
    // The engine is not restarted between cases, so the unrewarded closes at 1.5 s and 2.9 s
    // follow a granted reward on the same manager. The last case checks the boundary: closing at
    // exactly the full 3.0 s still earns the reward.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeAt);
        int calls = 0;
        // Starts as the opposite of the expected answer, so a callback that never writes it cannot
        // pass by chance.
        bool value = !c.reward;
        ASSERT_TRUE(ads().ShowRewarded([&](bool v) { ++calls, value = v; }));
        AdScreen* screen = sdk().screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->closeButton()->Click()) << "the close button shows after 1 s";
        RunRealtime(c.closeAt);
        // No frame runs between this click and the checks, so the answer and the restored time
        // scale must both arrive inside the click.
        ASSERT_TRUE(screen->closeButton()->Click());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(value, c.reward);
        EXPECT_EQ(engine().time().timeScale, 1.0);
        RunRealtime(0.6);  // the next one loads
    }
}

// The override wins over the configuration in both directions, and NoOverride leaves the decision
// to rewardedResetDelay. For example, a configured true with an override of False does not restart
// the interval.
TEST_F(AdsManagerTest, ResetRuleAfterRewarded) {
    const struct {
        bool resetDelay;
        BooleanOverride override_;
        bool restarts;
    } cases[] = {
        {true, BooleanOverride::NoOverride, true}, {true, BooleanOverride::True, true},
        {true, BooleanOverride::False, false},     {false, BooleanOverride::NoOverride, false},
        {false, BooleanOverride::True, true},      {false, BooleanOverride::False, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.resetDelay << " " << static_cast<int>(c.override_));
        RestartEngine();
        VKConfig config = Config();
        config.InterstitialInterval = 2.0f;
        config.rewardedResetDelay = c.resetDelay;
        Make(config, Mediation());
        // The 2 s interval starts with the SDK at 0.5 s, so by 3.0 s it has run out. That makes a
        // later restart visible as a positive delay.
        RunRealtime(3.0);
        ads().rewardedResetDelayOverride = c.override_;
        ASSERT_LE(ads().delayInterstitial(), 0.0);
        ASSERT_TRUE(ads().ShowRewarded([](bool) {}));
        // The advertisement closes at 3 s, leaving 0.5 s. A restarted interval then shows about
        // 1.5 s to go, above the limit of 1.0, while one left alone stays at or below zero.
        RunRealtime(3.5);
        ASSERT_FALSE(ads().rewardedVisible);
        EXPECT_EQ(ads().delayInterstitial() > 1.0, c.restarts);
    }
}

// An advertisement that loads but fails to display must still answer its caller, restore the time
// scale and be replaced by exactly one new load.
TEST_F(AdsManagerTest, DisplayFailureAnswersOnceAndReloads) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded);
        RestartEngine();
        auto mediation = Mediation();
        mediation.rewarded.displayFailureRate = 1.0f;
        mediation.interstitial.displayFailureRate = 1.0f;
        Make(Config(), mediation);
        RunRealtime(1.2);
        NoPacing();
        ads().ShowInterstitial();
        const AdFormat format = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
        // Taken after the initial load, so the later comparison counts only the load caused by the
        // failure.
        const int loads = sdk().loadCount(format);
        int calls = 0;
        bool value = true;
        if (rewarded)
            ads().ShowRewarded([&](bool v) { ++calls, value = v; });
        else
            ads().ShowInterstitial([&] { ++calls, value = false; });
        RunRealtime(4.0);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(value);
        EXPECT_EQ(sdk().loadCount(format), loads + 1);
        EXPECT_EQ(engine().time().timeScale, 1.0);
    }
}

TEST_F(AdsManagerTest, HideBannerWarnsWhenTheBannerIsNotSetUp) {
    const struct {
        const char* name;
        AdsSetup setup;
        bool useBanners;
        double wait;  // real seconds before the calls
    } cases[] = {
        {"no ads", AdsSetup::NoAds, true, 1.2},
        {"banners off", AdsSetup::Ready, false, 1.2},
        {"SDK not started yet", AdsSetup::Ready, true, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        VKConfig config = Config(c.setup);
        config.UseBanners = c.useBanners;
        ScopedLogCapture log(false);
        Make(config, Mediation(c.setup));
        RunRealtime(c.wait);
        // Drops whatever Make logged, such as the warning about absent ad units, so that the count
        // covers just the two calls below. Each call warns; repeats are not merged.
        log.Clear();
        ads().HideBanner(false);
        ads().HideBanner(false);
        ASSERT_EQ(log.Count(LogLevel::Warn), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Warn, "[GameUtils][CONFIG]"));
        EXPECT_TRUE(log.Contains(LogLevel::Warn, "[Ads] not init"));
        // The calls asked to show the banner, yet the state stays hidden because there is nothing
        // set up to show.
        EXPECT_TRUE(ads().bannerHidden());
        EXPECT_FALSE(ads().iBanner->gameObject().activeSelf());
    }
}

TEST_F(AdsManagerTest, BannerShownAndHidden) {
    ScopedLogCapture log(false);
    MakeStarted();
    EXPECT_EQ(log.Count(LogLevel::Warn), 0u);
    EXPECT_FALSE(ads().bannerHidden()) << "set-up shows the banner";
    EXPECT_TRUE(sdk().IsBannerDrawn());
    // Three things have to change together: the SDK's drawing, the manager's hidden flag and the
    // placeholder object iBanner. Hiding must also be reversible without a new set-up.
    ads().HideBanner(true);
    EXPECT_FALSE(sdk().IsBannerDrawn());
    EXPECT_FALSE(ads().iBanner->gameObject().activeSelf());
    ads().HideBanner(false);
    EXPECT_TRUE(sdk().IsBannerDrawn());
    EXPECT_TRUE(ads().iBanner->gameObject().activeSelf());
}

TEST_F(AdsManagerTest, WithoutAdUnitsNothingStarts) {
    ScopedLogCapture log(false);
    Make(AdsSetup::NoAds);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "[GameUtils][CONFIG] [Ads] not init"));
    RunRealtime(3.0);
    // No SDK object is made at all, so tests in this set-up must not call sdk(), which
    // dereferences this pointer.
    EXPECT_EQ(ads().mediationSdk(), nullptr);
    EXPECT_FALSE(ads().isEnableInterstitial() || ads().isEnableRewarded() || ads().isEnableBanner());
}

}  // namespace
}  // namespace driftwood::publisher::testing
