// The ad manager inside: start-up order, header bidding on first loads, the impression report
// with revenues held back across runs, the impression record, consent and the privacy button.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log/capturing_log_sink.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/analytics_manager.hpp"
#include "publisher/mmp_manager.hpp"
#include "publisher_fixture.hpp"

namespace driftwood::publisher::testing {
namespace {

// Runs the publisher facade against simulated mediation and bidding SDKs, then checks the calls,
// requests and load extras they recorded. The helpers only build settings and filter records, so a
// test has to create the facade with Make or MakeStarted before it uses ads() or sdk(), which both
// go through VKManager::instance. Waits are added up from the simulated delays, and RestartEngine
// stands for the next run of the app, with stored data kept.
class AdMediationTest : public PublisherFixture {
  protected:
    // Gives the bidder an app id and a slot for the three formats. A format with a slot holds back
    // its first load until its bid is answered.
    static VKConfig BiddingConfig() {
        VKConfig c = Config();
        c.BidderAndroidAppID = "bid-app";
        c.BidderAndroidInterstitial = "bid-inter";
        c.BidderAndroidRewarded = "bid-rewarded";
        c.BidderAndroidBanner = "bid-banner";
        return c;
    }
    // With the SDK started at 0.5 s, a bid is answered at about 0.8 s and the 0.5 s load it holds
    // back ends near 1.3 s. The waits in the bidding tests are chosen around these points.
    static SimulatedMediationSettings Bidding() {
        SimulatedMediationSettings m = Mediation();
        m.bidder.latencySeconds = 0.3;
        m.bidder.fillRate = 1.0f;
        return m;
    }
    // Leaves the country unset; the DE that ends the keys checked below does not come from this
    // record.
    static AdInfo Impression(double revenue, std::string network = "NetA") {
        AdInfo info;
        info.format = AdFormat::Banner;
        info.adUnitId = "test-banner";
        info.networkName = std::move(network);
        info.revenue = revenue;
        return info;
    }
    // "ad_impression" events in the analytics record.
    std::vector<platform::Json> Impressions() {
        // The result is a copy in record order, so a test has to call this again to see events
        // added later.
        std::vector<platform::Json> out;
        for (const auto& r : analytics().Records())
            if (r.name == AdsManager::ImpressionEvent) out.push_back(r.params);
        return out;
    }
    // Finds the first match, so a later repeat of the same load does not move the index; -1 means
    // the call is not in the list.
    std::ptrdiff_t CallIndex(const std::string& call) {
        const auto& calls = sdk().calls();
        auto it = std::find(calls.begin(), calls.end(), call);
        return it == calls.end() ? -1 : it - calls.begin();
    }
};

TEST_F(AdMediationTest, StartsTheSdksInOrderAndSetsUpBannerInterstitialRewarded) {
    Make(BiddingConfig(), Bidding());
    SimulatedHeaderBiddingSdk& bidder = *ads().biddingSdk();
    EXPECT_EQ(bidder.appId(), "bid-app");
    EXPECT_TRUE(bidder.locationEnabled());
    EXPECT_EQ(sdk().userId(), app().DeviceIdentifier());
    // Copied before any frame has run, so these calls happen inside Make itself. Comparing whole
    // lists also catches an extra call or a changed order, such as Initialize ahead of the logging
    // settings.
    const std::vector<std::string> startup(sdk().calls().begin(), sdk().calls().end());
    EXPECT_EQ(startup, (std::vector<std::string>{"SetUserId", "SetVerboseLogging false",
                                                 "SetExtraParameter disable_all_logs=true", "Initialize"}));
    // mmpManager waits for the mediation SDK, which needs 0.5 s to start, so it is still idle
    // straight after Make.
    EXPECT_FALSE(VKManager::instance->mmpManager->started());
    RunRealtime(0.55);  // the SDK has started; the bids are out
    EXPECT_TRUE(VKManager::instance->mmpManager->started());
    ASSERT_EQ(bidder.requests().size(), 3u);
    EXPECT_EQ(bidder.requests()[0]->kind, SimulatedHeaderBiddingSdk::Kind::Banner);
    EXPECT_EQ(bidder.requests()[0]->slotId, "bid-banner");
    // Packs width and height into one number: 320 * 1000 + 50 = 320050 here, and 320 * 1000 + 480
    // = 320480 for the interstitial below.
    EXPECT_EQ(bidder.requests()[0]->width * 1000 + bidder.requests()[0]->height, 320050);
    EXPECT_EQ(bidder.requests()[1]->slotId, "bid-inter");
    EXPECT_EQ(bidder.requests()[1]->width * 1000 + bidder.requests()[1]->height, 320480);
    EXPECT_EQ(bidder.requests()[2]->slotId, "bid-rewarded");
    EXPECT_EQ(sdk().loadCount(AdFormat::Interstitial), 0) << "the first load waits for its bid";
    // Brings the clock to about 0.95 s, past the bid answers at 0.8 s but before a 0.5 s load can
    // finish, so the counts of 1 below are loads begun, not loads filled.
    RunRealtime(0.4);
    EXPECT_EQ(sdk().bannerPlacement(), AdsManager::BannerPlacement);
    EXPECT_EQ(sdk().bannerPosition(), "bottom_center");
    EXPECT_LT(CallIndex("CreateBanner bottom_center"), CallIndex("Load INTER"));
    EXPECT_LT(CallIndex("Load INTER"), CallIndex("Load REWARDED"));
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        EXPECT_EQ(sdk().loadCount(f), 1);
        // The bid's answer has to travel with the load that waited for it, as an extra parameter.
        EXPECT_EQ(sdk().LastLoadExtras(f).count(SimulatedMediationSdk::BidResponseParameter), 1u);
    }
}

TEST_F(AdMediationTest, OnlyTheFirstLoadOfARunWaitsForABidAndAFailedBidStillLoads) {
    VKConfig config = BiddingConfig();
    SimulatedMediationSettings mediation = Bidding();
    // Every bid now fails. The load must still go out, carrying the error in place of the
    // response.
    mediation.bidder.fillRate = 0.0f;
    Make(config, mediation);
    // Start 0.5 s, bid 0.3 s and load 0.5 s make 1.3 s, which leaves 0.2 s to spare before the
    // ready check.
    RunRealtime(1.5);
    EXPECT_EQ(sdk().LastLoadExtras(AdFormat::Rewarded).at(SimulatedMediationSdk::BidErrorParameter),
              "no fill");
    ASSERT_TRUE(ads().IsRewardedAdReady());
    ads().ShowRewarded([](bool) {});
    RunRealtime(3.1);  // closed; the next load goes straight to the mediation SDK
    EXPECT_EQ(sdk().loadCount(AdFormat::Rewarded), 2);
    EXPECT_TRUE(sdk().LastLoadExtras(AdFormat::Rewarded).empty());
    // Still the three requests from start-up, one per format: the second rewarded load asked for
    // no bid.
    EXPECT_EQ(ads().biddingSdk()->requests().size(), 3u);

    // Without a bidder slot even the first load is at once.
    RestartEngine();
    // MakeStarted uses the plain Config(), which sets no bidder slots. The bidding SDK object
    // still exists, but nothing is asked of it.
    MakeStarted();
    EXPECT_TRUE(ads().biddingSdk()->requests().empty());
    EXPECT_EQ(sdk().loadCount(AdFormat::Interstitial), 1);
}

TEST_F(AdMediationTest, LogsSwitchFollowTheMediationBit) {
    // 4 is the mediation bit alone, 0 has no bit set, and 5 is 4 + 1, which shows that another bit
    // beside it changes nothing.
    for (int bits : {4, 0, 5}) {
        SCOPED_TRACE(bits);
        RestartEngine();
        VKConfig config = Config();
        config.activeLogs = bits;
        Make(config, Mediation());
        const bool verbose = (bits & 4) != 0;
        EXPECT_EQ(sdk().verboseLogging(), verbose);
        // The parameter is the inverse of the switch and is passed as text: bits 5 give 5 & 4 = 4,
        // so verbose is true and the parameter is "false".
        EXPECT_EQ(sdk().ExtraParameter("disable_all_logs"), verbose ? "false" : "true");
    }
}

TEST_F(AdMediationTest, SmallRevenuesAreHeldPerKeyAndReportedOnceTheyAddUp) {
    MakeStarted();
    // Drops the events recorded during start-up so that the counts below cover only the
    // impressions made here.
    analytics().Clear();
    ads().OnAdRevenuePaidAnalytics(Impression(0.00004));
    EXPECT_TRUE(Impressions().empty());
    ads().OnAdRevenuePaidAnalytics(Impression(0.00003, "NetB"));  // another key: held apart
    // NetA now has 0.00004 + 0.00007 = 0.00011, enough to report. The event carries the sum, not
    // just the last payment, and NetB's 0.00003 plays no part in it.
    ads().OnAdRevenuePaidAnalytics(Impression(0.00007));
    auto events = Impressions();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0]["value"].get<double>(), 0.00011, 1e-12);
    // Keys are format + network + country, joined.
    EXPECT_EQ(ads().tooSmallRevenues().count("BANNERNetADE"), 0u);
    // Reporting NetA removed its key, while NetB's amount stays held for a later impression.
    EXPECT_NEAR(ads().tooSmallRevenues().at("BANNERNetBDE"), 0.00003, 1e-12);

    // Nothing is held for NetC, and 0.0002 is enough by itself, so it is reported at once with its
    // own value.
    ads().OnAdRevenuePaidAnalytics(Impression(0.0002, "NetC"));
    events = Impressions();
    ASSERT_EQ(events.size(), 2u);
    // Comparing the whole text fixes the field names, their order and the way the value is
    // written, not just the contents.
    EXPECT_EQ(events[1].dump(),
              R"({"ad_platform":"SimMediation","ad_source":"NetC","ad_unit_name":"test-banner",)"
              R"("ad_format":"BANNER","value":0.0002,"currency":"USD"})");
}

TEST_F(AdMediationTest, HeldRevenuesSurviveARestart) {
    MakeStarted();
    ads().OnAdRevenuePaidAnalytics(Impression(0.00004));
    RestartEngine();
    analytics().Clear();
    MakeStarted();
    // The 0.00004 from the first run is added to this 0.00007. Without the stored amount nothing
    // would be reported here.
    ads().OnAdRevenuePaidAnalytics(Impression(0.00007));
    auto events = Impressions();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0]["value"].get<double>(), 0.00011, 1e-12);
    // The stored copy has to lose the key too, or the next run would count the same revenue again.
    EXPECT_EQ(VKManager::instance->dataManager().GetSmallRevenues().count("BANNERNetADE"), 0u);
}

TEST_F(AdMediationTest, ShownAdvertisementsLeaveRecordsCountersAndReports) {
    auto mediation = Mediation();
    mediation.countryCode = "FR";
    // Equal bounds and a click rate of 1 take the chance out of the simulation, so exact values
    // can be checked.
    mediation.rewarded.revenueMin = mediation.rewarded.revenueMax = 0.01;
    mediation.rewarded.clickRate = 1.0f;
    Make(Config(), mediation);
    RunRealtime(1.2);
    analytics().Clear();
    ads().ShowRewarded([](bool) {});
    // Outlasts the 3 s advertisement, so that showing, click and payment have all been recorded.
    RunRealtime(3.5);
    const AnalyticsManager& a = *VKManager::instance->analyticsManager;
    EXPECT_EQ(a.counters().rewardedShows, 1);
    EXPECT_EQ(a.counters().rewardedClicks, 1);
    EXPECT_EQ(VKManager::instance->dataManager().GetRewardedsNb(), 1);
    auto& records = VKManager::instance->analyticsManager->GetSession().ads_rewarded;
    ASSERT_EQ(records.size(), 1u);
    const AnalyticsManager::AdData& d = records[0];
    EXPECT_FLOAT_EQ(d.revenue, 0.01f);
    EXPECT_EQ(d.country_code, "FR");
    // The record leaves the currency blank, although the impression event names USD.
    EXPECT_EQ(d.currency, "");
    EXPECT_EQ(d.network_name, "SimNetwork");
    EXPECT_EQ(d.ad_unit_id, "test-rewarded");
    EXPECT_EQ(d.network_placement, "SimNetwork-REWARDED");
    EXPECT_FALSE(d.creative_id.empty());
    ASSERT_EQ(Impressions().size(), 1u);
    EXPECT_EQ(Impressions()[0]["ad_format"], "REWARDED");
    EXPECT_EQ(a.counters().bannerShows, 1) << "the banner loaded once";
}

// A session of hours pays for thousands of impressions, and asks for as many bids in a test.
TEST_F(AdMediationTest, LongSessionsKeepTheNewestRecordsAndDroppedBidsStillAnswer) {
    Make(BiddingConfig(), Bidding());
    AnalyticsManager& a = *VKManager::instance->analyticsManager;
    // One more than three times the kept number, so the list must have been cut on the way. It may
    // grow to twice KeptImpressions before a cut but not past it.
    const std::size_t paid = 3 * AnalyticsManager::KeptImpressions + 1;
    for (std::size_t i = 0; i < paid; ++i) {
        AnalyticsManager::AdData d;
        d.creative_id = std::to_string(i);
        a.AddImpression(AdFormat::Interstitial, d);
        ASSERT_LE(a.GetSession().ads_interstitial.size(), 2 * AnalyticsManager::KeptImpressions);
    }
    const auto& kept = a.GetSession().ads_interstitial;
    ASSERT_GE(kept.size(), AnalyticsManager::KeptImpressions);
    // The kept records must be the newest ones without gaps at the ends: with 10 paid and 4 kept,
    // the first is "6" and the last "9".
    EXPECT_EQ(kept.front().creative_id, std::to_string(paid - kept.size()));
    EXPECT_EQ(kept.back().creative_id, std::to_string(paid - 1));

    SimulatedHeaderBiddingSdk& bidder = *ads().biddingSdk();
    int answered = 0;
    // Both callbacks add to the same counter, so a fill and a failure count alike as an answer.
    auto first = bidder.CreateVideoRequest(
        320, 480, "first", {}, [&](const std::string&) { ++answered; },
        [&](const std::string&) { ++answered; });
    bidder.Load(first);
    // Twice the kept number of newer requests pushes "first" out of the record while its bid is
    // still pending.
    for (std::size_t i = 0; i < 2 * SimulatedHeaderBiddingSdk::KeptRequests; ++i)
        bidder.CreateVideoRequest(320, 480, "later-" + std::to_string(i), {}, {}, {});
    EXPECT_EQ(bidder.requests().size(), SimulatedHeaderBiddingSdk::KeptRequests);
    EXPECT_EQ(bidder.requests().back()->slotId,
              "later-" + std::to_string(2 * SimulatedHeaderBiddingSdk::KeptRequests - 1));
    // Gives up the test's own handle as well, so neither the test nor the record holds the request
    // when the 0.3 s latency runs out.
    first.reset();
    RunRealtime(0.5);
    EXPECT_EQ(answered, 1) << "a request dropped from the record still answers";
}

TEST_F(AdMediationTest, ConsentFlowRunsOnceAndThePrivacyButtonFollowsTheRegion) {
    auto mediation = Mediation();
    mediation.consentGeography = SdkConfiguration::ConsentGeography::Gdpr;
    Make(Config(), mediation);
    // Just past the 0.5 s start, when the dialog has opened but has not yet answered itself.
    RunRealtime(0.55);
    EXPECT_TRUE(sdk().IsConsentDialogShown());
    RunRealtime(2.1);  // nobody taps headless: it answers itself
    EXPECT_FALSE(sdk().IsConsentDialogShown());
    EXPECT_TRUE(VKManager::instance->analyticsManager->isConsentFlowShown);
    RestartEngine();
    Make(Config(), mediation);
    RunRealtime(1.0);
    EXPECT_FALSE(sdk().IsConsentDialogShown()) << "asked once per device";
    // In this region the button opens the dialog again even though consent was already asked for,
    // and no page is launched.
    ads().DisplayGDPR();
    EXPECT_TRUE(sdk().IsConsentDialogShown());
    EXPECT_TRUE(launched().empty());

    RestartEngine();
    VKConfig config = Config();
    config.PrivacyPolicyUrl = "https://example.org/privacy";
    MakeStarted();
    // MakeStarted builds its own configuration, so the address is set on the running manager.
    // DisplayGDPR must read it when called, and outside the Gdpr setting it launches the page
    // instead of the dialog.
    VKManager::instance->vkConfig.PrivacyPolicyUrl = config.PrivacyPolicyUrl;
    ads().DisplayGDPR();
    ASSERT_EQ(launched().size(), 1u);
    EXPECT_EQ(launched()[0].back(), "https://example.org/privacy");
    EXPECT_FALSE(sdk().IsConsentDialogShown());
}

}  // namespace
}  // namespace driftwood::publisher::testing
