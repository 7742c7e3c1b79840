// The simulated mediation SDK: start-up in real time, fill rate and retries, the advertisement
// screen and the banner.
#include "publisher/simulated_mediation_sdk.hpp"

#include <gtest/gtest.h>

#include "platform/log/capturing_log_sink.hpp"
#include "platform/ui/canvas.hpp"
#include "publisher/ad_screen.hpp"
#include "publisher_fixture.hpp"

namespace driftwood::publisher::testing {
namespace {

// Tests the simulated SDK through the manager that owns it: when it starts, how often it loads and
// what it draws. Start-up, loading and the advertisement screen run in real time, whereas the
// manager's retry after a failed load waits in game time, so the tests stop the time scale to tell
// the two apart. Load counts serve as the record of attempts.
class SimulatedMediationSdkTest : public PublisherFixture {};

TEST_F(SimulatedMediationSdkTest, StartsAfterItsDelayInRealTime) {
    Make();
    engine().SetTimeScale(0.0);
    // Start-up takes 0.5 s, so 0.45 s is just before it and 0.55 s just after. The last wait
    // reaches 1.1 s, past the end of the first load at 1.0 s.
    RunRealtime(0.45);
    EXPECT_FALSE(sdk().isInitialized());
    EXPECT_FALSE(ads().isEnableRewarded());
    RunRealtime(0.1);
    EXPECT_TRUE(sdk().isInitialized());
    EXPECT_TRUE(ads().isEnableRewarded() && ads().isEnableInterstitial() && ads().isEnableBanner());
    RunRealtime(0.55);
    EXPECT_TRUE(ads().IsRewardedAdReady());
}

TEST_F(SimulatedMediationSdkTest, FailedLoadsRetryAfterTwoGameSeconds) {
    Make(AdsSetup::Unready);
    RunRealtime(1.05);  // started at 0.5, the first load failed at 1.0
    EXPECT_EQ(sdk().loadCount(AdFormat::Rewarded), 1);
    // The failure at 1.0 s puts the retry at 3.0 s: this wait ends at 2.95 s, the next at 3.15 s.
    RunRealtime(1.9);
    EXPECT_EQ(sdk().loadCount(AdFormat::Rewarded), 1);
    RunRealtime(0.2);
    EXPECT_EQ(sdk().loadCount(AdFormat::Rewarded), 2);
    EXPECT_EQ(sdk().loadCount(AdFormat::Interstitial), 2);
    // The retry waits in game time.
    engine().SetTimeScale(0.0);
    RunRealtime(5.0);
    EXPECT_EQ(sdk().loadCount(AdFormat::Rewarded), 2);
    EXPECT_FALSE(ads().IsRewardedAdReady());
}

TEST_F(SimulatedMediationSdkTest, FillRateDecidesWhichLoadsFind) {
    auto mediation = Mediation();
    mediation.rewarded.fillRate = 0.5f;
    Make(Config(), mediation);
    int loaded = 0, failed = 0;
    // This replaces the existing handler outright, while the one for failures is saved and called,
    // because it schedules the retry. Without that call the count would stop at the first failure.
    sdk().events.loaded = [&](AdFormat f, const std::string&) { loaded += f == AdFormat::Rewarded; };
    auto retry = sdk().events.loadFailed;
    sdk().events.loadFailed = [&, retry](AdFormat f, const std::string& unit) {
        failed += f == AdFormat::Rewarded;
        retry(f, unit);
    };
    // Each found advertisement is shown (headless: 3 s) so the next load starts.
    for (int i = 0; i < 20000 && loaded + failed < 40; ++i) {
        if (ads().IsRewardedAdReady()) ads().ShowRewarded([](bool) {});
        RunFrames(1);
    }
    ASSERT_EQ(loaded + failed, 40);
    EXPECT_GT(loaded, 8);
    EXPECT_GT(failed, 8);
}

TEST_F(SimulatedMediationSdkTest, ScreenCountsDownAndShowsItsCloseButtonWhenAllowed) {
    MakeStarted();
    ASSERT_TRUE(ads().ShowRewarded([](bool) {}));
    AdScreen* screen = sdk().screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_GE(screen->GetComponent<platform::Canvas>()->sortOrder, AdScreen::SortOrder);
    EXPECT_EQ(screen->countdownText(), "Reward in 3");
    EXPECT_FALSE(screen->CanClose());
    RunRealtime(1.2);
    // With 1.8 s left the countdown rounds up to 2.
    EXPECT_EQ(screen->countdownText(), "Reward in 2");
    EXPECT_TRUE(screen->CanClose());
    RunRealtime(2.0);
    EXPECT_EQ(sdk().screen(), nullptr) << "headless screens close themselves at the end";
}

TEST_F(SimulatedMediationSdkTest, BannerDrawnOnlyWhenLoadedAndShown) {
    platform::ScopedLogCapture quiet(false);
    Make(AdsSetup::Unready);
    RunRealtime(1.2);
    EXPECT_FALSE(ads().bannerHidden());
    EXPECT_FALSE(sdk().IsBannerDrawn()) << "nothing to draw: the load failed";
    const int loads = sdk().loadCount(AdFormat::Banner);
    // The load that failed at 1.0 s is repeated after 1 s, at 2.0 s, and fails at 2.5 s. This wait
    // ends at 2.8 s, before a third attempt, hence exactly one more.
    RunRealtime(1.6);
    EXPECT_EQ(sdk().loadCount(AdFormat::Banner), loads + 1) << "the SDK retries banners by itself";
}

}  // namespace
}  // namespace driftwood::publisher::testing
