// The simulated mediation SDK.
#include "publisher/simulated_mediation_sdk.hpp"

#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/routines/routine.hpp"
#include "platform/services/random.hpp"
#include "platform/storage/prefs_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ad_screen.hpp"
#include "publisher/house_ad_art.hpp"
#include "publisher/mediation_sdk_screens.hpp"
#include "publisher/publisher_widgets.hpp"

namespace driftwood::publisher {

using namespace platform;

// Plays an ad server: advertisements load, show and pay by timers and random draws, with one state
// kept per format. Loads are refused until Initialize has finished its wait. Load marks a format
// busy and LoadProgress settles it; Show then spends an interstitial or rewarded advertisement,
// while the banner keeps itself going through refresh and retry routines. Outcomes leave through
// the callbacks in events. Those listeners run inside these methods and may call back in, so the
// order of state changes and events matters.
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

// Shares the switch of the other overload. Nothing is written through the cast, and the caller
// gets a const reference.
const AdFormatSettings& SimulatedMediationSettings::Of(AdFormat format) const {
    return const_cast<SimulatedMediationSettings*>(this)->Of(format);
}

namespace {
constexpr const char* File = "publisher";

// The current fields of s are passed as fallbacks, so each format keeps its own defaults where the
// file has no value.
void ReadFormat(const Content& content, const std::string& section, AdFormatSettings& s) {
    // Rates are shares of requests, from 0 to 1; times are seconds.
    s.fillRate = content.GetOr<float>(File, section + ".fillRate", s.fillRate, platform::Between(0, 1));
    s.loadSeconds =
        content.GetOr<double>(File, section + ".loadSeconds", s.loadSeconds, platform::Between(0, 600));
    s.duration = content.GetOr<double>(File, section + ".duration", s.duration, platform::Between(0, 600));
    s.closableAfter =
        content.GetOr<double>(File, section + ".closableAfter", s.closableAfter, platform::Between(0, 600));
    s.displayFailureRate = content.GetOr<float>(File, section + ".displayFailureRate", s.displayFailureRate,
                                                platform::Between(0, 1));
    s.revenueMin = content.GetOr<double>(File, section + ".revenueMin", s.revenueMin, platform::AtLeast(0));
    s.revenueMax = content.GetOr<double>(File, section + ".revenueMax", s.revenueMax, platform::AtLeast(0));
    s.clickRate = content.GetOr<float>(File, section + ".clickRate", s.clickRate, platform::Between(0, 1));
    // PayRevenue scales a draw by max minus min, so a reversed range would pay less than the
    // minimum. With min 0.02 and max 0.01 both become 0.02, a fixed payout.
    if (s.revenueMax < s.revenueMin) {
        Log::Warn("{}: {}.revenueMax is below revenueMin; using revenueMin", content.DisplayName(File),
                  section);
        s.revenueMax = s.revenueMin;
    }
}
}  // namespace

SimulatedMediationSettings SimulatedMediationSettings::Load(const Content* content) {
    SimulatedMediationSettings s;
    if (content == nullptr || !content->RequireFile(File)) return s;
    s.bidder = HeaderBiddingSettings::Load(content);
    s.initSeconds =
        content->GetOr<double>(File, "mediation.initSeconds", s.initSeconds, platform::Between(0, 600));
    s.bannerRetrySeconds = content->GetOr<double>(File, "mediation.bannerRetrySeconds", s.bannerRetrySeconds,
                                                  platform::Between(0, 3600));
    s.bannerRefreshSeconds =
        content->GetOr<double>(File, "mediation.bannerRefreshSeconds", s.bannerRefreshSeconds);
    s.countryCode = content->GetOr<std::string>(File, "mediation.countryCode", s.countryCode);
    // The fallback differs from the struct's default of Other: a file without this key selects
    // Gdpr and with it the consent flow, while having no file at all leaves Other.
    const std::string geography = content->GetOr<std::string>(File, "mediation.consentGeography", "gdpr");
    s.consentGeography = geography == "gdpr" ? SdkConfiguration::ConsentGeography::Gdpr
                                             : SdkConfiguration::ConsentGeography::Other;
    s.networks = content->GetOr<std::vector<std::string>>(File, "mediation.networks", s.networks);
    // PayRevenue picks an entry of this list by index, so it needs at least one name.
    if (s.networks.empty()) s.networks = {"SimNetwork"};
    s.consentAutoAnswerSeconds =
        content->GetOr<double>(File, "mediation.consentAutoAnswerSeconds", s.consentAutoAnswerSeconds);
    const std::string selfClose = content->GetOr<std::string>(File, "mediation.selfClose", "headless");
    // Text other than these two words, a misspelling included, leaves the default of Headless.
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

// Events without a listener are skipped; calling an empty std::function would throw.
void SimulatedMediationSdk::Raise(const AdEvent& event, AdFormat format, const std::string& adUnitId) {
    if (event) event(format, adUnitId);
}

void SimulatedMediationSdk::Trace(std::string call) {
    // Logged first, because the next line moves the string away.
    SdkLog(call);
    _calls.push_back(std::move(call));
    // The call that makes 201 removes the oldest 100 and leaves 101, so the trace stays bounded
    // without shifting the vector at every call.
    if (_calls.size() > 200) _calls.erase(_calls.begin(), _calls.begin() + 100);
}

// The SDK's own chatter: debug lines with verbose logging, and nothing at all once the
// "disable_all_logs" parameter says so.
void SimulatedMediationSdk::SdkLog(const std::string& line) const {
    if (!_verbose || ExtraParameter("disable_all_logs") == "true") return;
    Log::Debug("[Mediation] {}", line);
}

void SimulatedMediationSdk::SetUserId(const std::string& id) {
    _userId = id;
    Trace("SetUserId");
}

void SimulatedMediationSdk::SetVerboseLogging(bool verbose) {
    _verbose = verbose;
    Trace(std::string("SetVerboseLogging ") + (verbose ? "true" : "false"));
}

void SimulatedMediationSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    _extraParameters[key] = value;
    Trace("SetExtraParameter " + key + "=" + value);
}

std::string SimulatedMediationSdk::ExtraParameter(const std::string& key) const {
    auto it = _extraParameters.find(key);
    return it == _extraParameters.end() ? std::string() : it->second;
}

void SimulatedMediationSdk::SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                   const std::string& value) {
    // Waits here until the unit's next accepted Load takes the whole map. Setting a key twice
    // before that keeps the later value.
    _localExtras[adUnitId][key] = value;
    Trace("SetLocalExtraParameter " + key);
}

void SimulatedMediationSdk::Initialize() {
    // Neither flag is ever lowered, so a second call does nothing, during the wait or after it.
    if (_initializing || _initialized) return;
    _initializing = true;
    Trace("Initialize");
    StartRoutine(InitializeProgress());
}

Routine SimulatedMediationSdk::InitializeProgress() {
    co_await WaitRealtime(_settings.initSeconds);
    // Raised before the event, so a listener of initialized can call Load or CreateBanner at once.
    _initialized = true;
    _configuration.countryCode = _settings.countryCode;
    _configuration.consentGeography = _settings.consentGeography;
    Trace("Initialized");
    if (events.initialized) events.initialized(_configuration);
    // Inside the GDPR region the consent flow runs once per device, at the first start.
    PrefsStore* prefs = engine().services().prefs;
    // Without a prefs store the answer could not be remembered, so the flow is skipped and
    // consentFlowDone is not raised.
    if (_configuration.consentGeography == SdkConfiguration::ConsentGeography::Gdpr && prefs &&
        !prefs->HasKey(ConsentKey)) {
        ShowConsentDialog([this](bool consent) {
            if (PrefsStore* p = engine().services().prefs) {
                // A refusal is stored too, as 2, because the check at start-up looks only for the
                // key's presence. The store is fetched again since the answer may come long after
                // the dialog opened.
                p->SetInt(ConsentKey, consent ? 1 : 2);
                p->Flush();
            }
            if (events.consentFlowDone) events.consentFlowDone(consent);
        });
    }
}

void SimulatedMediationSdk::Load(AdFormat format, const std::string& adUnitId) {
    FormatState& f = _formats[Index(format)];
    // A running load blocks the whole format, whatever the unit. When none runs, asking for a
    // different unit than the loaded one is accepted and gives up the loaded advertisement.
    if (!_initialized || adUnitId.empty() || f.loading || (f.loaded && f.adUnitId == adUnitId)) return;
    f.adUnitId = adUnitId;
    f.loaded = false;
    f.loading = true;
    ++f.loads;
    // Local extras ride along with one request, as a bid does.
    f.lastExtras = std::move(_localExtras[adUnitId]);
    _localExtras.erase(adUnitId);
    Trace(std::string("Load ") + std::string(AdFormatName(format)));
    StartRoutine(LoadProgress(format));
}

Routine SimulatedMediationSdk::LoadProgress(AdFormat format) {
    co_await WaitRealtime(_settings.Of(format).loadSeconds);
    FormatState& f = _formats[Index(format)];
    f.loading = false;
    f.loaded = engine().random().Chance(_settings.Of(format).fillRate);
    if (format == AdFormat::Banner) {
        // The strip is updated before the events go out, so a listener that asks IsBannerDrawn
        // sees the result of this load.
        RefreshBanner();
        // Each finished banner load starts one follow-up, a refresh after success or a retry after
        // failure. Both lead back to Load, which keeps the banner cycling without the caller.
        StartRoutine(f.loaded ? BannerRefreshProgress() : BannerRetryProgress());
    }
    Trace(std::string(f.loaded ? "Loaded " : "LoadFailed ") + std::string(AdFormatName(format)));
    // Copied because a listener may load another unit, which would overwrite f.adUnitId while the
    // event is still being delivered.
    const std::string unit = f.adUnitId;
    Raise(f.loaded ? events.loaded : events.loadFailed, format, unit);
    if (format == AdFormat::Banner) {
        // Decided anew at each load. A banner on show is paid for now; one loaded while hidden
        // leaves the flag false, and ShowBanner pays later.
        _bannerPaid = f.loaded && _bannerShown;
        if (_bannerPaid) PayRevenue(format, unit);
    }
}

Routine SimulatedMediationSdk::BannerRefreshProgress() {
    co_await WaitRealtime(_settings.bannerRefreshSeconds);
    FormatState& f = _formats[Index(AdFormat::Banner)];
    // The load already running starts its own follow-up when it ends, so this routine stops rather
    // than add a second cycle.
    if (f.loading) co_return;
    // Load ignores a unit that is already loaded, so without this the refresh would do nothing.
    // RefreshBanner is not called here, so the start of a reload does not by itself hide the
    // strip.
    f.loaded = false;
    Load(AdFormat::Banner, f.adUnitId);
}

void SimulatedMediationSdk::PayRevenue(AdFormat format, const std::string& adUnitId) {
    const AdFormatSettings& s = _settings.Of(format);
    AdInfo info;
    info.format = format;
    info.adUnitId = adUnitId;
    // The network is drawn before the amount. Both come from the engine's generator, so adding or
    // reordering draws changes what a replay with the same seed produces.
    const int network = engine().random().Range(0, static_cast<int>(_settings.networks.size()));
    info.networkName = _settings.networks[static_cast<std::size_t>(network)];
    info.networkPlacement = info.networkName + "-" + std::string(AdFormatName(format));
    info.placement = format == AdFormat::Banner ? _bannerPlacement : std::string();
    // One counter serves all formats, so ids do not repeat within this object: creative-1,
    // creative-2 and so on.
    info.creativeId = "creative-" + std::to_string(++_impressions);
    const double t = static_cast<double>(engine().random().Value());
    // With revenueMin 0.01 and revenueMax 0.03, a draw of 0.25 pays 0.01 + 0.02 * 0.25 = 0.015.
    info.revenue = s.revenueMin + (s.revenueMax - s.revenueMin) * t;
    Trace("RevenuePaid " + std::string(AdFormatName(format)));
    if (events.revenuePaid) events.revenuePaid(info);
}

Routine SimulatedMediationSdk::BannerRetryProgress() {
    co_await WaitRealtime(_settings.bannerRetrySeconds);
    // Uses the unit held after the wait. If a load is running or that unit has loaded in the
    // meantime, Load ignores the call.
    Load(AdFormat::Banner, _formats[Index(AdFormat::Banner)].adUnitId);
}

bool SimulatedMediationSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
    const FormatState& f = _formats[Index(format)];
    // A format holds one advertisement at a time, so the unit has to match: loaded for A, it is
    // not ready for B.
    return _initialized && f.loaded && !adUnitId.empty() && f.adUnitId == adUnitId;
}

void SimulatedMediationSdk::Show(AdFormat format, const std::string& adUnitId) {
    FormatState& f = _formats[Index(format)];
    // A refusal at this point leaves a loaded advertisement unspent. Banners are refused because
    // they are shown through ShowBanner.
    if (format == AdFormat::Banner || !IsReady(format, adUnitId) || _screen) {
        Raise(events.displayFailed, format, adUnitId);
        return;
    }
    // Lowered before the failure draw and the events, so a failed display uses the advertisement
    // up as well, and a listener can load the same unit again at once.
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
    Trace(std::string("Show ") + std::string(AdFormatName(format)));
    GameObject& o =
        engine().CreateObject(format == AdFormat::Rewarded ? "RewardedAd" : "InterstitialAd", &transform());
    // The callbacks below outlive this call, so they capture a copy of the id and not the
    // reference parameter.
    const std::string unit = adUnitId;
    _screen = &o.AddComponent<AdScreen>(
        options,
        [this, format, unit] {
            if (format == AdFormat::Rewarded) Raise(events.rewardReceived, format, unit);
        },
        [this, format, unit] {
            // Cleared before the event, so a listener of hidden can show the next advertisement at
            // once; Show refuses while _screen is set.
            _screen = nullptr;
            Raise(events.hidden, format, unit);
        });
    Raise(events.displayed, format, adUnitId);
    PayRevenue(format, adUnitId);
    // A listener of the two events above may already have closed the screen, which empties
    // _screen. Then there is no click and no random draw.
    if (_screen && engine().random().Chance(s.clickRate)) Raise(events.clicked, format, adUnitId);
}

void SimulatedMediationSdk::CreateBanner(const std::string& adUnitId, const std::string& position) {
    if (!_initialized || adUnitId.empty() || _bannerCreated) return;
    _bannerCreated = true;
    // Kept for bannerPosition(); BuildBanner does not read it.
    _bannerPosition = position;
    Trace("CreateBanner " + position);
    // Built before the load starts, so LoadProgress has an object to switch on when it finishes.
    BuildBanner();
    Load(AdFormat::Banner, adUnitId);
}

void SimulatedMediationSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    // The unit is recorded by Load, so a placement given before the banner's first load does not
    // match and is dropped.
    if (adUnitId != _formats[Index(AdFormat::Banner)].adUnitId) return;
    _bannerPlacement = placement;
    Trace("SetBannerPlacement " + placement);
}

void SimulatedMediationSdk::ShowConsentDialog(std::function<void(bool)> onDone) {
    Trace("ShowConsentDialog");
    // A request made while a dialog is open gets false at once and stores nothing. The open dialog
    // keeps its own callback.
    if (_consent) {
        if (onDone) onDone(false);
        return;
    }
    const bool answersItself =
        _settings.selfClose == SimulatedMediationSettings::SelfClose::Always ||
        (_settings.selfClose == SimulatedMediationSettings::SelfClose::Headless && engine().headless());
    GameObject& o = engine().CreateObject("ConsentDialog", &transform());
    o.AddComponent<ConsentDialog>(answersItself ? _settings.consentAutoAnswerSeconds : -1.0,
                                  [this, done = std::move(onDone)](bool consent) {
                                      Trace(std::string("Consent ") + (consent ? "given" : "refused"));
                                      if (done) done(consent);
                                  });
    _consent = &o;
}

bool SimulatedMediationSdk::IsConsentDialogShown() const {
    GameObject* o = _consent.Get();
    // A dialog on its way out may still be reachable through the Ref, so it is counted as closed.
    return o && !o->IsDestroying();
}

void SimulatedMediationSdk::ShowMediationDebugger() {
    Trace("ShowMediationDebugger");
    // One debugger screen at a time; the call is still traced.
    if (IsMediationDebuggerShown()) return;
    GameObject& o = engine().CreateObject("MediationDebugger", &transform());
    o.AddComponent<MediationDebuggerScreen>(*this);
    _debugger = &o;
}

bool SimulatedMediationSdk::IsMediationDebuggerShown() const {
    GameObject* o = _debugger.Get();
    return o && !o->IsDestroying();
}

// Before the banner exists (its header bid may still be out) the wish to show it is kept.
void SimulatedMediationSdk::ShowBanner(const std::string& adUnitId) {
    // Before CreateBanner there is no unit to hold the caller to, so any id is accepted.
    if (_bannerCreated && adUnitId != _formats[Index(AdFormat::Banner)].adUnitId) return;
    // Saved before the flag is overwritten, since only a change from hidden to shown can earn the
    // impression here. Hiding and showing the same advertisement again is stopped by _bannerPaid.
    const bool wasShown = _bannerShown;
    _bannerShown = true;
    RefreshBanner();
    // A banner already loaded while hidden earns its impression when it first shows.
    if (!wasShown && _formats[Index(AdFormat::Banner)].loaded && !_bannerPaid) {
        _bannerPaid = true;
        PayRevenue(AdFormat::Banner, adUnitId);
    }
}

void SimulatedMediationSdk::HideBanner(const std::string& adUnitId) {
    if (_bannerCreated && adUnitId != _formats[Index(AdFormat::Banner)].adUnitId) return;
    // Only visibility changes. Refreshes and retries go on while hidden, and _bannerPaid keeps its
    // value.
    _bannerShown = false;
    RefreshBanner();
}

AdScreen* SimulatedMediationSdk::screen() const {
    return _screen.Get();
}

bool SimulatedMediationSdk::IsBannerDrawn() const {
    GameObject* banner = _banner.Get();
    // Also false when a parent object is inactive, whatever ShowBanner asked for.
    return banner && banner->activeInHierarchy();
}

void SimulatedMediationSdk::BuildBanner() {
    GameObject& o = engine().CreateObject("Banner", &transform());
    widgets::AddScreenCanvas(o, BannerSortOrder);
    BuildHouseBanner(o);
    _banner = &o;
    // Applies the current flags to the new object, including a wish to show that came before it
    // existed.
    RefreshBanner();
}

void SimulatedMediationSdk::RefreshBanner() {
    // Does nothing until the strip has been built, so ShowBanner and HideBanner can call it at any
    // time.
    if (GameObject* banner = _banner.Get())
        banner->SetActive(_bannerShown && _formats[Index(AdFormat::Banner)].loaded);
}

}  // namespace driftwood::publisher
