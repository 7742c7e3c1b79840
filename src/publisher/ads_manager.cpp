// The advertisement contract over the mediation SDK.
#include "publisher/ads_manager.hpp"

#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/screen_layout.hpp"
#include "platform/ui/text.hpp"
#include "publisher/publisher_widgets.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

using namespace platform;

namespace {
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
    cover.gameObject().SetActive(false);
    strip.gameObject().SetActive(false);
}

void AdsManager::StartSdk() {
    GameObject& o = engine().CreateObject("MediationSdk", &transform());
    SimulatedMediationSdk& sdk = o.AddComponent<SimulatedMediationSdk>(_mediation);
    _sdk = &sdk;
    sdk.events.initialized = [this] { OnSdkInitialized(); };
    sdk.events.loadFailed = [this](AdFormat f, const std::string&) { OnLoadFailed(f); };
    sdk.events.displayed = [this](AdFormat f, const std::string&) { OnDisplayed(f); };
    sdk.events.displayFailed = [this](AdFormat f, const std::string&) { OnDisplayFailed(f); };
    sdk.events.hidden = [this](AdFormat f, const std::string&) { OnHidden(f); };
    sdk.events.rewardReceived = [this](AdFormat, const std::string&) { _finishRewarded = true; };
    sdk.Initialize();
}

void AdsManager::OnSdkInitialized() {
    const VKConfig& c = config();
    if (c.UseBanners) {
        SetBannerTransparency();
        if (!c.AndroidBanner.empty()) {
            _isEnableBanner = true;
            _sdk->CreateBanner(c.AndroidBanner);
            HideBanner(false);
        }
    }
    if (!c.AndroidInterstitial.empty()) {
        _isEnableInterstitial = true;
        ResetInterstitialDelay();
        LoadInterstitial();
    }
    if (!c.AndroidRewarded.empty()) {
        _isEnableRewarded = true;
        LoadRewardedAd();
    }
}

void AdsManager::Update() {
    if (_delayInterstitial > 0.0) _delayInterstitial -= engine().time().unscaledDeltaTime;
    // Held, not just set once: whatever changes the scale during an advertisement waits for its end.
    if (IsInterstitialOrRewardedVisible() && engine().time().timeScale != 0.0) engine().SetTimeScale(0.0);
}

float AdsManager::GetInterstitialDelay() const {
    return delayInterstitialOverride >= 0.0f ? delayInterstitialOverride : config().InterstitialInterval;
}

bool AdsManager::IsRewardedAdReady() const {
    SimulatedMediationSdk* sdk = _sdk.Get();
    return _isEnableRewarded && sdk && sdk->IsReady(AdFormat::Rewarded, config().AndroidRewarded);
}

bool AdsManager::IsInterstitial(bool ignoreDelay) const {
    if (!_canDisplayInterstitial || !_isEnableInterstitial) return false;
    if (_delayInterstitial > 0.0 && !ignoreDelay) return false;
    if (IsAdInFlight()) return false;
    SimulatedMediationSdk* sdk = _sdk.Get();
    return sdk && sdk->IsReady(AdFormat::Interstitial, config().AndroidInterstitial);
}

bool AdsManager::ShowInterstitial(std::function<void()> callback, float delay, bool force) {
    if (IsInterstitial(force)) {
        if (Image* cover = iInterstitial.Get()) cover->gameObject().SetActive(delay >= 0.0f);
        aInterstitial = std::move(callback);
        _interstitialInFlight = true;
        if (delay <= 0.0f)
            ShowInterstitialNow();
        else
            StartRoutine(DelayedShowProgress(delay));
        return true;
    }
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
    if (IsRewardedAdReady() && !IsAdInFlight()) {
        aRewarded = std::move(callback);
        _finishRewarded = false;
        _rewardedInFlight = true;
        _sdk->Show(AdFormat::Rewarded, config().AndroidRewarded);
        return true;
    }
    if (callback) callback(false);
    return false;
}

void AdsManager::TimeScaleOff() {
    _onDisplayTimeScale = engine().time().timeScale;
    engine().SetTimeScale(0.0);
}

void AdsManager::TimeScaleOn() {
    engine().SetTimeScale(_onDisplayTimeScale);
}

void AdsManager::OnDisplayed(AdFormat format) {
    if (format == AdFormat::Rewarded)
        rewardedVisible = true;
    else
        interstitialVisible = true;
    TimeScaleOff();
}

bool AdsManager::RestartsDelayAfterRewarded() const {
    if (config().rewardedResetDelay) return rewardedResetDelayOverride != BooleanOverride::False;
    return rewardedResetDelayOverride == BooleanOverride::True;
}

void AdsManager::OnHidden(AdFormat format) {
    if (format == AdFormat::Rewarded) {
        rewardedVisible = false;
        TimeScaleOn();
        LoadRewardedAd();
        _rewardedInFlight = false;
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
        if (!_rewardedInFlight) return;
        _rewardedInFlight = false;
        if (auto callback = std::exchange(aRewarded, {})) callback(false);
    } else if (format == AdFormat::Interstitial) {
        LoadInterstitial();
        if (Image* cover = iInterstitial.Get()) cover->gameObject().SetActive(false);
        if (!_interstitialInFlight) return;
        _interstitialInFlight = false;
        if (auto callback = std::exchange(aInterstitial, {})) callback();
    }
}

void AdsManager::OnLoadFailed(AdFormat format) {
    if (format == AdFormat::Banner) return;  // the SDK refreshes banners itself
    StartRoutine(RetryLoadProgress(format));
}

Routine AdsManager::RetryLoadProgress(AdFormat format) {
    co_await Wait(LoadRetryDelay);
    if (format == AdFormat::Rewarded)
        LoadRewardedAd();
    else
        LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    if (SimulatedMediationSdk* sdk = _sdk.Get(); sdk && _isEnableInterstitial)
        sdk->Load(AdFormat::Interstitial, config().AndroidInterstitial);
}

void AdsManager::LoadRewardedAd() {
    if (SimulatedMediationSdk* sdk = _sdk.Get(); sdk && _isEnableRewarded)
        sdk->Load(AdFormat::Rewarded, config().AndroidRewarded);
}

void AdsManager::HideBanner(bool hide) {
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
    if (Image* strip = iBanner.Get()) strip->gameObject().SetActive(!hide);
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
    _bannerTransparencyOverride = value;
    SetBannerTransparency();
}

void AdsManager::SetBannerTransparency() {
    const bool transparent = config().TransparentBannerBackground
                                 ? _bannerTransparencyOverride != BooleanOverride::False
                                 : _bannerTransparencyOverride == BooleanOverride::True;
    if (Image* strip = iBanner.Get()) strip->color = transparent ? Transparent : Opaque;
}

}  // namespace driftwood::publisher
