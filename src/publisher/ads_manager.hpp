// AdsManager: the game's door to advertisements (rewarded, interstitial, banner), driving the
// mediation SDK behind it. What the game relies on:
// - Every ShowRewarded / ShowInterstitial callback runs exactly once: inside the call when nothing
//   is shown (rewarded with false), else when the advertisement closes (rewarded with true only if
//   it was watched to the end) or fails to display (rewarded with false).
// - The first ShowInterstitial that shows nothing arms interstitials; none shows before that.
// - Interstitials are paced by a countdown in real time (it runs on while the time scale is 0).
// - The time scale is held at 0 while an advertisement is on screen and comes back afterwards to
//   what it was when the advertisement appeared.
// Lives under the facade (VKManager) for the whole run; all calls on the main loop.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "publisher/analytics_manager.hpp"
#include "publisher/simulated_header_bidding_sdk.hpp"
#include "publisher/simulated_mediation_sdk.hpp"

namespace driftwood::platform {
class Routine;
class Image;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class VKManager;
struct VKConfig;

class AdsManager : public platform::Component {
  public:
    enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

    static constexpr int OverlaySortOrder = 900;
    static constexpr double LoadRetryDelay = 2.0;  // game seconds after a failed load
    static constexpr const char* NotInitWarning = "[Ads] not init";
    static constexpr const char* BannerPlacement = "MY_BANNER_PLACEMENT";
    static constexpr const char* ImpressionEvent = "ad_impression";
    // Revenue below this (US dollars) is held back until enough has gathered under its key.
    static constexpr double ReportThreshold = 0.0001;
    static constexpr int MediationLogBit = 4;

    AdsManager(VKManager& facade, SimulatedMediationSettings mediation);

    void Awake() override;
    void Update() override;

    // Game calls.
    bool ShowRewarded(std::function<void(bool)> callback);
    bool ShowInterstitial(std::function<void()> callback = {}, float delay = -1.0f, bool force = false);
    bool IsInterstitial(bool ignoreDelay) const;
    void HideBanner(bool hide);

    // Package calls.
    bool IsRewardedAdReady() const;
    bool IsRewardBasedVideo() const { return IsRewardedAdReady(); }
    void ResetInterstitialDelay() { _delayInterstitial = GetInterstitialDelay(); }
    bool IsInterstitialOrRewardedVisible() const { return rewardedVisible || interstitialVisible; }
    void TimeScaleOff();
    void TimeScaleOn();
    std::string GetAppTrackingStatus() const { return {}; }
    // The settings panel's privacy button: the consent dialog inside the GDPR region, the
    // publisher's privacy-policy page elsewhere (or before the SDK has said where the player is).
    void DisplayGDPR();
    // delayInterstitialOverride when 0 or more, else the configuration's InterstitialInterval.
    float GetInterstitialDelay() const;
    // The pacing countdown, real seconds; interstitials wait for it to reach 0.
    double delayInterstitial() const { return _delayInterstitial; }

    BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
    void SetBannerTransparencyOverride(BooleanOverride value);

    bool isEnableRewarded() const { return _isEnableRewarded; }
    bool isEnableInterstitial() const { return _isEnableInterstitial; }
    bool isEnableBanner() const { return _isEnableBanner; }
    bool bannerHidden() const { return _bannerHide; }
    // Null when no ad unit is configured (the SDK is then never started).
    SimulatedMediationSdk* mediationSdk() const { return _sdk.Get(); }
    SimulatedHeaderBiddingSdk* biddingSdk() const { return _bidder.Get(); }
    bool isInterstitialFirstLoad() const { return _isInterstitialFirstLoad; }
    bool isRewardedFirstLoad() const { return _isRewardedFirstLoad; }
    // Revenue held back, by format + network + country.
    const std::map<std::string, double>& tooSmallRevenues() const { return _tooSmallRevenues; }

    // The impression report of one paid impression: held back while too small, else the
    // "ad_impression" event with the revenue gathered under its key.
    void OnAdRevenuePaidAnalytics(const AdInfo& info);
    // The record of one paid impression, for the analytics manager's session.
    AnalyticsManager::AdData OnAdRevenuePaidEvent(const AdInfo& info) const;

    bool rewardedVisible = false;
    bool interstitialVisible = false;
    float delayInterstitialOverride = -1.0f;
    BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;
    // Pending callbacks; empty when none is waiting.
    std::function<void(bool)> aRewarded;
    std::function<void()> aInterstitial;
    // Full-screen cover while a delayed interstitial is pending, and the banner's backing strip.
    platform::Ref<platform::Image> iInterstitial;
    platform::Ref<platform::Image> iBanner;

  private:
    const VKConfig& config() const;
    void BuildOverlay();
    void StartSdk();
    void InitBidder();
    void OnSdkInitialized(const SdkConfiguration& configuration);
    void SetUpBanner();
    void SetUpInterstitial();
    void SetUpRewarded();
    void RequestBidderBanner();
    void CreateMediationBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    // The first load of a format waits for a header bid when the format has a bidder slot.
    bool LoadWithBid(AdFormat format, const std::string& slot, const std::string& unit);
    void OnRevenuePaid(const AdInfo& info);
    void OnClicked(AdFormat format);
    AnalyticsManager* analytics() const;
    void ShowInterstitialNow();
    void SetBannerTransparency();
    bool RestartsDelayAfterRewarded() const;
    bool IsAdInFlight() const { return _rewardedInFlight || _interstitialInFlight; }

    void OnDisplayed(AdFormat format);
    void OnHidden(AdFormat format);
    void OnDisplayFailed(AdFormat format);
    void OnLoadFailed(AdFormat format);
    platform::Routine RetryLoadProgress(AdFormat format);
    platform::Routine DelayedShowProgress(float delay);

    platform::Ref<VKManager> _facade;
    SimulatedMediationSettings _mediation;
    platform::Ref<SimulatedMediationSdk> _sdk;
    platform::Ref<SimulatedHeaderBiddingSdk> _bidder;
    SdkConfiguration _sdkConfiguration;
    std::map<std::string, double> _tooSmallRevenues;
    bool _isInterstitialFirstLoad = true;
    bool _isRewardedFirstLoad = true;
    SimulatedHeaderBiddingSdk::Request _interstitialAdRequest;
    SimulatedHeaderBiddingSdk::Request _rewardedAdRequest;
    SimulatedHeaderBiddingSdk::Request _bannerAdRequest;
    AdNetworkInfo _adNetworkInfo{SimulatedMediationSdk::VendorName};

    bool _finishRewarded = false;
    double _delayInterstitial = 0.0;
    BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _bannerHide = true;
    bool _canDisplayInterstitial = false;
    double _onDisplayTimeScale = 1.0;
    // A show was asked for and its close (or display failure) has not come yet; a second request
    // meanwhile answers at once, so no pending callback is ever replaced and lost.
    bool _rewardedInFlight = false;
    bool _interstitialInFlight = false;
};

}  // namespace driftwood::publisher
