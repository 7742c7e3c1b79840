// The advertisement contract over the mediation SDK.
#include "publisher/ads_manager.hpp"

#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/routines/routine.hpp"
#include "platform/services/app_services.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/screen_layout.hpp"
#include "platform/ui/text.hpp"
#include "publisher/mmp_manager.hpp"
#include "publisher/publisher_widgets.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

using namespace platform;

namespace {
// Turns the game's requests for advertisements into SDK calls, and the SDK's events back into
// answers for the game. Awake builds the overlay and, when an ad unit is configured, starts the
// SDK; OnSdkInitialized then enables the formats that have a unit and begins loading them. A show
// request stores the caller's callback, marks its format in flight and calls the SDK; OnHidden or
// OnDisplayFailed later clears the mark, loads the next advertisement and runs the callback.
// Rewarded and interstitial share one in-flight test, so neither is requested during the other.
constexpr glm::vec4 Transparent{0.0f, 0.0f, 0.0f, 0.0f};
// Deep sea blue: the strip shows before its banner has loaded and must not read as a hole.
constexpr glm::vec4 Opaque{0.07f, 0.29f, 0.42f, 1.0f};
constexpr float BannerStripHeight = platform::ScreenLayout::BannerStripHeight;
}  // namespace

AdsManager::AdsManager(VKManager& facade, SimulatedMediationSettings mediation)
    : _facade(&facade), _mediation(mediation) {}

const VKConfig& AdsManager::config() const {
    return _facade->vkConfig;
}

// With no ad unit the SDK objects are not created and the enable flags stay false, so show
// requests answer at once and HideBanner only warns. The overlay is built before that check, so
// its image references are set either way.
void AdsManager::Awake() {
    _facade->adsManager = this;
    BuildOverlay();
    if (!config().HasAnyAdUnit()) {
        WarnConfig(NotInitWarning);
        return;
    }
    StartSdk();
}

void AdsManager::BuildOverlay() {
    GameObject& o = engine().CreateObject("AdsOverlay", &transform());
    widgets::AddScreenCanvas(o, OverlaySortOrder);
    Image& cover = widgets::MakeFill(o, "InterstitialCover", {0.0f, 0.0f, 0.0f, 0.85f});
    widgets::MakeText(cover.gameObject(), "Label", "Advertisement", 34.0f, {0.5f, 0.5f}, {0, 0}, {480, 60});
    iInterstitial = &cover;
    Image& strip = widgets::MakeBottomStrip(o, "BannerStrip", BannerStripHeight, Opaque);
    strip.raycastTarget = false;
    iBanner = &strip;
    // Both start inactive: ShowInterstitial raises the cover, and HideBanner(false) brings up the
    // strip.
    cover.gameObject().SetActive(false);
    strip.gameObject().SetActive(false);
}

AnalyticsManager* AdsManager::analytics() const {
    return _facade->analyticsManager;
}

void AdsManager::StartSdk() {
    // The bidder must exist before the mediation SDK reports ready, because OnSdkInitialized
    // requests the first bids through _bidder.
    InitBidder();
    GameObject& o = engine().CreateObject("MediationSdk", &transform());
    SimulatedMediationSdk& sdk = o.AddComponent<SimulatedMediationSdk>(_mediation);
    _sdk = &sdk;
    // The handlers are attached before Initialize, so an event raised during initialization
    // already finds its receiver.
    sdk.events.initialized = [this](const SdkConfiguration& c) { OnSdkInitialized(c); };
    sdk.events.loadFailed = [this](AdFormat f, const std::string&) { OnLoadFailed(f); };
    sdk.events.displayed = [this](AdFormat f, const std::string&) { OnDisplayed(f); };
    sdk.events.displayFailed = [this](AdFormat f, const std::string&) { OnDisplayFailed(f); };
    sdk.events.hidden = [this](AdFormat f, const std::string&) { OnHidden(f); };
    sdk.events.clicked = [this](AdFormat f, const std::string&) { OnClicked(f); };
    // Banner shows are counted here, on each load; OnDisplayed counts the full-screen formats and
    // treats whatever is not rewarded as an interstitial.
    sdk.events.loaded = [this](AdFormat f, const std::string&) {
        if (f == AdFormat::Banner)
            if (AnalyticsManager* a = analytics()) a->BannerShow();
    };
    // Only notes that the reward was earned. The caller hears of it in OnHidden, once the
    // advertisement has closed.
    sdk.events.rewardReceived = [this](AdFormat, const std::string&) { _finishRewarded = true; };
    sdk.events.revenuePaid = [this](const AdInfo& info) { OnRevenuePaid(info); };
    sdk.events.consentFlowDone = [this](bool consent) {
        if (AnalyticsManager* a = analytics()) {
            a->isConsentFlowShown = true;
            a->consentFlowStatus = consent ? 1 : 2;
        }
    };
    AppServices* app = engine().services().app;
    sdk.SetUserId(app ? app->DeviceIdentifier() : std::string());
    // MediationLogBit is a mask, not a bit index: activeLogs 6 & 4 gives 4, so logging is verbose,
    // while 3 & 4 gives 0 and keeps it quiet. The parameter below disables logs, hence the
    // reversed strings.
    const bool verbose = (config().activeLogs & MediationLogBit) != 0;
    sdk.SetVerboseLogging(verbose);
    sdk.SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
    sdk.Initialize();
}

void AdsManager::InitBidder() {
    GameObject& o = engine().CreateObject("HeaderBiddingSdk", &transform());
    SimulatedHeaderBiddingSdk& bidder = o.AddComponent<SimulatedHeaderBiddingSdk>(_mediation.bidder);
    _bidder = &bidder;
    // Without an app id the component still exists and _bidder is set, but it is left
    // uninitialized.
    if (config().BidderAndroidAppID.empty()) return;
    bidder.Initialize(config().BidderAndroidAppID);
    bidder.SetLocationEnabled(true);
}

void AdsManager::OnSdkInitialized(const SdkConfiguration& configuration) {
    // Stored first because the country code goes into the revenue keys and the consent region
    // decides what DisplayGDPR opens.
    _sdkConfiguration = configuration;
    if (_facade->mmpManager) _facade->mmpManager->Init();
    // Restored before any format starts loading, so a paid impression adds to what earlier runs
    // held back instead of starting a fresh sum.
    _tooSmallRevenues = _facade->dataManager().GetSmallRevenues();
    if (config().UseBanners) SetUpBanner();
    SetUpInterstitial();
    SetUpRewarded();
}

void AdsManager::SetUpBanner() {
    const VKConfig& c = config();
    SetBannerTransparency();
    // The designer's colour wins over the override here, as the package has always done.
    if (Image* strip = iBanner.Get()) strip->color = c.TransparentBannerBackground ? Transparent : Opaque;
    if (c.AndroidBanner.empty()) return;
    // Must be set before HideBanner(false) below, which refuses to act while the banner is not
    // enabled.
    _isEnableBanner = true;
    RequestBidderBanner();
    HideBanner(false);
}

// The pacing countdown starts at its full length here, so the first unforced interstitial also
// waits out the interval. The enable flag comes before the load, since LoadInterstitial returns
// early without it.
void AdsManager::SetUpInterstitial() {
    if (config().AndroidInterstitial.empty()) return;
    _isEnableInterstitial = true;
    ResetInterstitialDelay();
    LoadInterstitial();
}

void AdsManager::SetUpRewarded() {
    if (config().AndroidRewarded.empty()) return;
    _isEnableRewarded = true;
    LoadRewardedAd();
}

// Asks the bidder for a banner bid, then creates the mediation banner with the bid or the error
// attached. Without a bidder slot or a bidder the banner is created directly, so every branch ends
// in CreateMediationBanner.
void AdsManager::RequestBidderBanner() {
    const VKConfig& c = config();
    SimulatedHeaderBiddingSdk* bidder = _bidder.Get();
    if (c.BidderAndroidBanner.empty() || !bidder) {
        CreateMediationBanner();
        return;
    }
    // The previous request is destroyed before its handle is overwritten; after that nothing here
    // could reach it.
    if (_bannerAdRequest) bidder->DestroyFetchManager(_bannerAdRequest);
    // Copied by value because the callbacks below may run after this function has returned.
    const std::string unit = c.AndroidBanner;
    _bannerAdRequest = bidder->CreateBannerRequest(
        320, 50, c.BidderAndroidBanner, _adNetworkInfo,
        [this, unit](const std::string& bid) {
            if (SimulatedMediationSdk* sdk = _sdk.Get())
                sdk->SetLocalExtraParameter(unit, SimulatedMediationSdk::BidResponseParameter, bid);
            CreateMediationBanner();
        },
        [this, unit](const std::string& error) {
            if (SimulatedMediationSdk* sdk = _sdk.Get())
                sdk->SetLocalExtraParameter(unit, SimulatedMediationSdk::BidErrorParameter, error);
            CreateMediationBanner();
        });
    bidder->Load(_bannerAdRequest);
}

void AdsManager::CreateMediationBanner() {
    SimulatedMediationSdk* sdk = _sdk.Get();
    if (!sdk) return;
    sdk->CreateBanner(config().AndroidBanner, "bottom_center");
    sdk->SetBannerPlacement(config().AndroidBanner, BannerPlacement);
}

void AdsManager::OnClicked(AdFormat format) {
    AnalyticsManager* a = analytics();
    if (!a) return;
    switch (format) {
        case AdFormat::Interstitial:
            a->InterstitialClick();
            break;
        case AdFormat::Rewarded:
            a->RewardedClick();
            break;
        case AdFormat::Banner:
            a->BannerClick();
            break;
    }
}

void AdsManager::DisplayGDPR() {
    SimulatedMediationSdk* sdk = _sdk.Get();
    // _sdk is null when no ad unit is configured, so the button still opens the policy page in
    // that case.
    if (!sdk || _sdkConfiguration.consentGeography != SdkConfiguration::ConsentGeography::Gdpr) {
        if (AppServices* app = engine().services().app) app->OpenURL(config().PrivacyPolicyUrl);
        return;
    }
    sdk->ShowConsentDialog();
}

void AdsManager::Update() {
    // Unscaled time keeps the countdown running while the game is paused. It may end slightly
    // below zero, for example 0.010 - 0.016 = -0.006, which is why readers test for > 0 rather
    // than for equality.
    if (_delayInterstitial > 0.0) _delayInterstitial -= engine().time().unscaledDeltaTime;
    // Held, not just set once: whatever changes the scale during an advertisement waits for its end.
    if (IsInterstitialOrRewardedVisible() && engine().time().timeScale != 0.0) engine().SetTimeScale(0.0);
}

// An override of 0 is a real value meaning no wait; the default of -1 falls through to the
// configuration.
float AdsManager::GetInterstitialDelay() const {
    return delayInterstitialOverride >= 0.0f ? delayInterstitialOverride : config().InterstitialInterval;
}

bool AdsManager::IsRewardedAdReady() const {
    SimulatedMediationSdk* sdk = _sdk.Get();
    return _isEnableRewarded && sdk && sdk->IsReady(AdFormat::Rewarded, config().AndroidRewarded);
}

// ignoreDelay lifts only the countdown. Arming, the enabled unit, the in-flight test and SDK
// readiness still apply, so a forced request can be refused too.
bool AdsManager::IsInterstitial(bool ignoreDelay) const {
    if (!_canDisplayInterstitial || !_isEnableInterstitial) return false;
    if (_delayInterstitial > 0.0 && !ignoreDelay) return false;
    if (IsAdInFlight()) return false;
    SimulatedMediationSdk* sdk = _sdk.Get();
    return sdk && sdk->IsReady(AdFormat::Interstitial, config().AndroidInterstitial);
}

bool AdsManager::ShowInterstitial(std::function<void()> callback, float delay, bool force) {
    if (IsInterstitial(force)) {
        // A delay of -1 shows at once without the cover, 0 shows at once with it, and 2 raises the
        // cover and shows the advertisement after a wait of 2.
        if (Image* cover = iInterstitial.Get()) cover->gameObject().SetActive(delay >= 0.0f);
        aInterstitial = std::move(callback);
        // Marked before the delay begins, so a second request during the wait is turned away and
        // cannot replace the stored callback.
        _interstitialInFlight = true;
        if (delay <= 0.0f)
            ShowInterstitialNow();
        else
            StartRoutine(DelayedShowProgress(delay));
        return true;
    }
    // Set after the test above, so the first call shows nothing even with an advertisement ready
    // and even when forced; the next call can pass.
    _canDisplayInterstitial = true;
    if (callback) callback();
    return false;
}

Routine AdsManager::DelayedShowProgress(float delay) {
    co_await Wait(delay);
    ShowInterstitialNow();
}

void AdsManager::ShowInterstitialNow() {
    _sdk->Show(AdFormat::Interstitial, config().AndroidInterstitial);
}

bool AdsManager::ShowRewarded(std::function<void(bool)> callback) {
    // IsRewardedAdReady has already required a non-null _sdk, which the Show call below relies on.
    if (IsRewardedAdReady() && !IsAdInFlight()) {
        aRewarded = std::move(callback);
        // Cleared for each show, or a reward earned earlier would make this one report true when
        // closed early. Callback and flags are in place before Show, ready for any event it
        // raises.
        _finishRewarded = false;
        _rewardedInFlight = true;
        _sdk->Show(AdFormat::Rewarded, config().AndroidRewarded);
        return true;
    }
    if (callback) callback(false);
    return false;
}

// Saves the current scale before zeroing it. A second call without TimeScaleOn in between would
// save 0 and leave the game stopped after the restore.
void AdsManager::TimeScaleOff() {
    _onDisplayTimeScale = engine().time().timeScale;
    engine().SetTimeScale(0.0);
}

void AdsManager::TimeScaleOn() {
    engine().SetTimeScale(_onDisplayTimeScale);
}

void AdsManager::OnDisplayed(AdFormat format) {
    AnalyticsManager* a = analytics();
    if (format == AdFormat::Rewarded) {
        // The visible flag makes Update hold the scale at 0 from now on; OnHidden clears it before
        // restoring the scale so the hold does not return.
        rewardedVisible = true;
        if (a) a->RewardedShow();
        _facade->dataManager().IncrementRewardedsNb();
    } else {
        interstitialVisible = true;
        if (a) a->InterstitialShow();
        _facade->dataManager().IncrementInterstitialsNb();
    }
    TimeScaleOff();
}

// The override wins when set, otherwise the configuration decides. Configured true with NoOverride
// restarts the countdown, and True does so even when configured false.
bool AdsManager::RestartsDelayAfterRewarded() const {
    if (config().rewardedResetDelay) return rewardedResetDelayOverride != BooleanOverride::False;
    return rewardedResetDelayOverride == BooleanOverride::True;
}

void AdsManager::OnHidden(AdFormat format) {
    if (format == AdFormat::Rewarded) {
        rewardedVisible = false;
        TimeScaleOn();
        LoadRewardedAd();
        // The mark is cleared before the callback runs, so the callback may itself request another
        // advertisement.
        _rewardedInFlight = false;
        // The exchange empties the slot before the call. If the callback starts a new show, the
        // callback stored then is not wiped out afterwards.
        if (auto callback = std::exchange(aRewarded, {})) callback(_finishRewarded);
        if (RestartsDelayAfterRewarded()) ResetInterstitialDelay();
    } else if (format == AdFormat::Interstitial) {
        interstitialVisible = false;
        TimeScaleOn();
        LoadInterstitial();
        if (Image* cover = iInterstitial.Get()) cover->gameObject().SetActive(false);
        _interstitialInFlight = false;
        if (auto callback = std::exchange(aInterstitial, {})) callback();
        ResetInterstitialDelay();
    }
}

// The game's callers wait on their callback (a loading page, an input lock), so a display that
// fails answers like an advertisement closed without reward instead of leaving them waiting.
void AdsManager::OnDisplayFailed(AdFormat format) {
    if (format == AdFormat::Rewarded) {
        LoadRewardedAd();
        // No show is pending, so there is nobody to answer. The time scale is left alone because
        // only OnDisplayed changes it.
        if (!_rewardedInFlight) return;
        _rewardedInFlight = false;
        if (auto callback = std::exchange(aRewarded, {})) callback(false);
    } else if (format == AdFormat::Interstitial) {
        LoadInterstitial();
        if (Image* cover = iInterstitial.Get()) cover->gameObject().SetActive(false);
        if (!_interstitialInFlight) return;
        // Unlike OnHidden, a failed display does not restart the pacing countdown.
        _interstitialInFlight = false;
        if (auto callback = std::exchange(aInterstitial, {})) callback();
    }
}

void AdsManager::OnLoadFailed(AdFormat format) {
    if (format == AdFormat::Banner) return;  // the SDK refreshes banners itself
    StartRoutine(RetryLoadProgress(format));
}

// Each failed attempt comes back through OnLoadFailed and starts another wait, so retries go on
// until a load succeeds, with no limit on their number.
Routine AdsManager::RetryLoadProgress(AdFormat format) {
    co_await Wait(LoadRetryDelay);
    if (format == AdFormat::Rewarded)
        LoadRewardedAd();
    else
        LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    SimulatedMediationSdk* sdk = _sdk.Get();
    if (!sdk || !_isEnableInterstitial) return;
    if (_isInterstitialFirstLoad && !config().BidderAndroidInterstitial.empty()) {
        // Cleared before the bid is requested, so later loads and retries go straight to the
        // mediation SDK.
        _isInterstitialFirstLoad = false;
        LoadWithBid(AdFormat::Interstitial, config().BidderAndroidInterstitial, config().AndroidInterstitial);
        return;
    }
    sdk->Load(AdFormat::Interstitial, config().AndroidInterstitial);
}

void AdsManager::LoadRewardedAd() {
    SimulatedMediationSdk* sdk = _sdk.Get();
    if (!sdk || !_isEnableRewarded) return;
    if (_isRewardedFirstLoad && !config().BidderAndroidRewarded.empty()) {
        _isRewardedFirstLoad = false;
        LoadWithBid(AdFormat::Rewarded, config().BidderAndroidRewarded, config().AndroidRewarded);
        return;
    }
    sdk->Load(AdFormat::Rewarded, config().AndroidRewarded);
}

// The bid (or the bidder's error) rides along as a local extra parameter; either way the
// mediation load goes ahead.
bool AdsManager::LoadWithBid(AdFormat format, const std::string& slot, const std::string& unit) {
    SimulatedHeaderBiddingSdk* bidder = _bidder.Get();
    if (!bidder) return false;
    // Format and unit are captured as copies and _sdk is looked up again, because the bid can
    // arrive after this call has ended and the SDK may be gone by then.
    auto attachAndLoad = [this, format, unit](const char* parameter, const std::string& value) {
        SimulatedMediationSdk* sdk = _sdk.Get();
        if (!sdk) return;
        sdk->SetLocalExtraParameter(unit, parameter, value);
        sdk->Load(format, unit);
    };
    auto request = bidder->CreateVideoRequest(
        320, 480, slot, _adNetworkInfo,
        [attachAndLoad](const std::string& bid) {
            attachAndLoad(SimulatedMediationSdk::BidResponseParameter, bid);
        },
        [attachAndLoad](const std::string& error) {
            attachAndLoad(SimulatedMediationSdk::BidErrorParameter, error);
        });
    (format == AdFormat::Rewarded ? _rewardedAdRequest : _interstitialAdRequest) = request;
    bidder->Load(request);
    return true;
}

void AdsManager::HideBanner(bool hide) {
    // _isEnableBanner is set only once the SDK has initialized, so past this check _sdk has been
    // assigned.
    if (!_isEnableBanner) {
        WarnConfig(NotInitWarning);
        return;
    }
    _bannerHide = hide;
    const std::string& unit = config().AndroidBanner;
    if (hide)
        _sdk->HideBanner(unit);
    else
        _sdk->ShowBanner(unit);
    // The strip follows the request, not the banner's load state, so it is visible as soon as the
    // banner is wanted.
    if (Image* strip = iBanner.Get()) strip->gameObject().SetActive(!hide);
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
    _bannerTransparencyOverride = value;
    SetBannerTransparency();
}

void AdsManager::SetBannerTransparency() {
    // NoOverride keeps the configured value: configured true is transparent unless the override is
    // False, configured false is opaque unless it is True.
    const bool transparent = config().TransparentBannerBackground
                                 ? _bannerTransparencyOverride != BooleanOverride::False
                                 : _bannerTransparencyOverride == BooleanOverride::True;
    if (Image* strip = iBanner.Get()) strip->color = transparent ? Transparent : Opaque;
}

}  // namespace driftwood::publisher
