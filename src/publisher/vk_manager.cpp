// The publisher facade and its start-up.
#include "publisher/vk_manager.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "publisher/ab_testing_manager.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/analytics_manager.hpp"
#include "publisher/analytics_starter.hpp"
#include "publisher/debug_console_manager.hpp"
#include "publisher/i18n_manager.hpp"
#include "publisher/mmp_manager.hpp"
#include "publisher/setting_manager.hpp"
#include "publisher/simulated_analytics_sdk.hpp"

namespace driftwood::publisher {

using namespace platform;

// Builds the publisher package as a tree of managers under one root object, reachable through this
// static pointer. The first Create turns content and start options into a configuration and passes
// it to the second, which returns the live facade or makes a new one. Awake then creates the
// managers in an order that later ones rely on, and OnDestroy clears the pointers to them.
VKManager* VKManager::instance = nullptr;

VKManager& VKManager::Create(Engine& engine, bool noAds, const std::string& playedSample) {
    const Content* content = engine.services().content;
    VKConfig config = VKConfig::Load(content);
    if (noAds) config.DisableAds();
    if (!playedSample.empty()) {
        const auto candidates = ABTestingManager::Candidates(config.ABSamples, config.ABVersion);
        // The lookup uses the converted name, but the name as given is what gets stored. "control"
        // passes without being in the list. An unknown name only warns and leaves playedSample
        // empty.
        const std::string converted = ABTestingManager::ConvertSample(playedSample, config.ABVersion);
        const bool known = playedSample == "control" ||
                           std::find(candidates.begin(), candidates.end(), converted) != candidates.end();
        if (known)
            config.playedSample = playedSample;
        else
            WarnConfig("the sample '" + playedSample +
                       "' is not one of this test's; the drawn sample is played");
    }
    return Create(engine, std::move(config), SimulatedMediationSettings::Load(content));
}

VKManager& VKManager::Create(Engine& engine, VKConfig config, SimulatedMediationSettings mediation) {
    // Reused only for the same engine and while its object isn't being destroyed; the config and
    // mediation arguments are then ignored.
    if (instance && &instance->engine() == &engine && !instance->gameObject().IsDestroying())
        return *instance;
    GameObject& root = engine.CreateObject("VKManager");
    engine.DontDestroyOnLoad(root);
    return root.AddComponent<VKManager>(std::move(config), mediation);
}

VKManager::VKManager(VKConfig config, SimulatedMediationSettings mediation)
    : vkConfig(std::move(config)), _mediation(mediation) {}

void VKManager::Awake() {
    // Set before the managers are created, so code that runs during their creation can already
    // reach the facade.
    instance = this;
    // Made ahead of the managers, which receive this facade and may need saved values at once.
    _dataManager = std::make_unique<VKDataManager>(engine().services().prefs);
    Engine& e = engine();
    // Languages first: every screen below is built showing its texts through them.
    e.CreateObject("I18nManager", &transform()).AddComponent<I18nManager>(*this);
    abTestingManager =
        &e.CreateObject("ABTestingManager", &transform()).AddComponent<ABTestingManager>(*this);
    GameObject& analytics = e.CreateObject("AnalyticsSdk", &transform());
    // The SDK comes before the starter, which takes a reference to it; both sit on the same
    // object.
    analyticsSdk = &analytics.AddComponent<SimulatedAnalyticsSdk>();
    analyticsStarter = &analytics.AddComponent<AnalyticsStarter>(*analyticsSdk);
    analyticsManager = &e.CreateObject("AnalyticsManager", &transform()).AddComponent<AnalyticsManager>();
    mmpManager = &e.CreateObject("MmpManager", &transform()).AddComponent<MmpManager>();
    // Created after the analytics and MMP managers, so those pointers are already set when
    // advertisements are set up.
    e.CreateObject("AdsManager", &transform()).AddComponent<AdsManager>(*this, _mediation);
    e.CreateObject("SettingManager", &transform()).AddComponent<SettingManager>(*this);
    e.CreateObject("DebugConsole", &transform()).AddComponent<DebugConsoleManager>(*this);
}

void VKManager::OnDestroy() {
    // A replacement may have taken the static pointer while this facade was being destroyed; the
    // check keeps the old one from clearing it.
    if (instance == this) instance = nullptr;
    adsManager = nullptr;
    abTestingManager = nullptr;
    analyticsManager = nullptr;
    i18nManager = nullptr;
    mmpManager = nullptr;
    settingManager = nullptr;
    debugConsoleManager = nullptr;
    analyticsSdk = nullptr;
    analyticsStarter = nullptr;
}

}  // namespace driftwood::publisher
