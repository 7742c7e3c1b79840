// The simulated mediation SDK.
#include "publisher/simulated_mediation_sdk.hpp"

#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ad_screen.hpp"
#include "publisher/house_ad_art.hpp"
#include "publisher/publisher_widgets.hpp"

namespace driftwood::publisher {

using namespace platform;

AdFormatSettings& SimulatedMediationSettings::Of(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::Banner:
            break;
    }
    return banner;
}

const AdFormatSettings& SimulatedMediationSettings::Of(AdFormat format) const {
    return const_cast<SimulatedMediationSettings*>(this)->Of(format);
}

namespace {
constexpr const char* File = "publisher";

void ReadFormat(const Content& content, const std::string& section, AdFormatSettings& s) {
    s.fillRate = content.GetOr<float>(File, section + ".fillRate", s.fillRate);
    s.loadSeconds = content.GetOr<double>(File, section + ".loadSeconds", s.loadSeconds);
    s.duration = content.GetOr<double>(File, section + ".duration", s.duration);
    s.closableAfter = content.GetOr<double>(File, section + ".closableAfter", s.closableAfter);
    s.displayFailureRate = content.GetOr<float>(File, section + ".displayFailureRate", s.displayFailureRate);
}
}  // namespace

SimulatedMediationSettings SimulatedMediationSettings::Load(const Content* content) {
    SimulatedMediationSettings s;
    if (content == nullptr || !content->HasFile(File)) return s;
    s.initSeconds = content->GetOr<double>(File, "mediation.initSeconds", s.initSeconds);
    s.bannerRetrySeconds = content->GetOr<double>(File, "mediation.bannerRetrySeconds", s.bannerRetrySeconds);
    const std::string selfClose = content->GetOr<std::string>(File, "mediation.selfClose", "headless");
    if (selfClose == "always")
        s.selfClose = SimulatedMediationSettings::SelfClose::Always;
    else if (selfClose == "never")
        s.selfClose = SimulatedMediationSettings::SelfClose::Never;
    ReadFormat(*content, "mediation.interstitial", s.interstitial);
    ReadFormat(*content, "mediation.rewarded", s.rewarded);
    ReadFormat(*content, "mediation.banner", s.banner);
    return s;
}

SimulatedMediationSdk::SimulatedMediationSdk(SimulatedMediationSettings settings) : _settings(settings) {}

void SimulatedMediationSdk::Raise(const AdEvent& event, AdFormat format, const std::string& adUnitId) {
    if (event) event(format, adUnitId);
}

void SimulatedMediationSdk::Initialize() {
    if (_initializing || _initialized) return;
    _initializing = true;
    StartRoutine(InitializeProgress());
}

Routine SimulatedMediationSdk::InitializeProgress() {
    co_await WaitRealtime(_settings.initSeconds);
    _initialized = true;
    if (events.initialized) events.initialized();
}

void SimulatedMediationSdk::Load(AdFormat format, const std::string& adUnitId) {
    FormatState& f = _formats[Index(format)];
    if (!_initialized || adUnitId.empty() || f.loading || (f.loaded && f.adUnitId == adUnitId)) return;
    f.adUnitId = adUnitId;
    f.loaded = false;
    f.loading = true;
    ++f.loads;
    StartRoutine(LoadProgress(format));
}

Routine SimulatedMediationSdk::LoadProgress(AdFormat format) {
    co_await WaitRealtime(_settings.Of(format).loadSeconds);
    FormatState& f = _formats[Index(format)];
    f.loading = false;
    f.loaded = engine().random().Chance(_settings.Of(format).fillRate);
    if (format == AdFormat::Banner) {
        RefreshBanner();
        if (!f.loaded) StartRoutine(BannerRetryProgress());
    }
    Raise(f.loaded ? events.loaded : events.loadFailed, format, f.adUnitId);
}

Routine SimulatedMediationSdk::BannerRetryProgress() {
    co_await WaitRealtime(_settings.bannerRetrySeconds);
    Load(AdFormat::Banner, _formats[Index(AdFormat::Banner)].adUnitId);
}

bool SimulatedMediationSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
    const FormatState& f = _formats[Index(format)];
    return _initialized && f.loaded && !adUnitId.empty() && f.adUnitId == adUnitId;
}

void SimulatedMediationSdk::Show(AdFormat format, const std::string& adUnitId) {
    FormatState& f = _formats[Index(format)];
    if (format == AdFormat::Banner || !IsReady(format, adUnitId) || _screen) {
        Raise(events.displayFailed, format, adUnitId);
        return;
    }
    f.loaded = false;
    const AdFormatSettings& s = _settings.Of(format);
    if (engine().random().Chance(s.displayFailureRate)) {
        Raise(events.displayFailed, format, adUnitId);
        return;
    }
    AdScreen::Options options;
    options.format = format;
    options.duration = s.duration;
    options.closableAfter = s.closableAfter;
    options.closesItself =
        _settings.selfClose == SimulatedMediationSettings::SelfClose::Always ||
        (_settings.selfClose == SimulatedMediationSettings::SelfClose::Headless && engine().headless());
    GameObject& o =
        engine().CreateObject(format == AdFormat::Rewarded ? "RewardedAd" : "InterstitialAd", &transform());
    const std::string unit = adUnitId;
    _screen = &o.AddComponent<AdScreen>(
        options,
        [this, format, unit] {
            if (format == AdFormat::Rewarded) Raise(events.rewardReceived, format, unit);
        },
        [this, format, unit] {
            _screen = nullptr;
            Raise(events.hidden, format, unit);
        });
    Raise(events.displayed, format, adUnitId);
}

void SimulatedMediationSdk::CreateBanner(const std::string& adUnitId) {
    if (!_initialized || adUnitId.empty() || _bannerCreated) return;
    _bannerCreated = true;
    BuildBanner();
    Load(AdFormat::Banner, adUnitId);
}

void SimulatedMediationSdk::ShowBanner(const std::string& adUnitId) {
    if (adUnitId != _formats[Index(AdFormat::Banner)].adUnitId) return;
    _bannerShown = true;
    RefreshBanner();
}

void SimulatedMediationSdk::HideBanner(const std::string& adUnitId) {
    if (adUnitId != _formats[Index(AdFormat::Banner)].adUnitId) return;
    _bannerShown = false;
    RefreshBanner();
}

AdScreen* SimulatedMediationSdk::screen() const {
    return _screen.Get();
}

bool SimulatedMediationSdk::IsBannerDrawn() const {
    GameObject* banner = _banner.Get();
    return banner && banner->activeInHierarchy();
}

void SimulatedMediationSdk::BuildBanner() {
    GameObject& o = engine().CreateObject("Banner", &transform());
    widgets::AddScreenCanvas(o, BannerSortOrder);
    BuildHouseBanner(o);
    _banner = &o;
    RefreshBanner();
}

void SimulatedMediationSdk::RefreshBanner() {
    if (GameObject* banner = _banner.Get())
        banner->SetActive(_bannerShown && _formats[Index(AdFormat::Banner)].loaded);
}

}  // namespace driftwood::publisher
