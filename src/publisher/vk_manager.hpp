// VKManager: the publisher facade. One per run, made before the first scene and kept across
// scenes (a persistent object); the scenes hand it to the components that use it (instance names
// it for Create and for tools that look at a running game). It holds the configuration and
// the managers the game calls: adsManager (advertisements), abTestingManager (A/B samples) and
// settingManager (the settings panel), and the package's own: languages, ad analytics, the
// attribution service, the analytics SDK and the log console. instance is reset when the facade is destroyed,
// so each engine (a test's, a restart's) gets its own.
#pragma once
#include <memory>

#include "platform/objects/component.hpp"
#include "publisher/simulated_mediation_sdk.hpp"
#include "publisher/vk_config.hpp"
#include "publisher/vk_data_manager.hpp"

namespace driftwood::platform {
class Engine;
}

namespace driftwood::publisher {

class AdsManager;
class ABTestingManager;
class AnalyticsManager;
class AnalyticsStarter;
class DebugConsoleManager;
class I18nManager;
class MmpManager;
class SettingManager;
class SimulatedAnalyticsSdk;

class VKManager : public platform::Component {
  public:
    static VKManager* instance;

    // The facade with the configuration of content/publisher.json (defaults without it);
    // `noAds` empties the ad-unit ids, so nothing loads or shows and every callback answers at
    // once. `playedSample` is VKConfig::playedSample; one that is not a sample of the test is
    // refused with a warning. Returns the existing facade of this engine when there is one.
    static VKManager& Create(platform::Engine& engine, bool noAds = false,
                             const std::string& playedSample = {});
    static VKManager& Create(platform::Engine& engine, VKConfig config,
                             SimulatedMediationSettings mediation = {});

    VKManager(VKConfig config, SimulatedMediationSettings mediation);

    void Awake() override;
    void OnDestroy() override;

    // The designer configuration; the game writes InterstitialInterval.
    VKConfig vkConfig;
    // Children of the facade, registered when they wake; they live exactly as long as it.
    AdsManager* adsManager = nullptr;
    ABTestingManager* abTestingManager = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
    I18nManager* i18nManager = nullptr;
    MmpManager* mmpManager = nullptr;
    SettingManager* settingManager = nullptr;
    DebugConsoleManager* debugConsoleManager = nullptr;
    // The analytics SDK that receives events with parameters, and what switches it on.
    SimulatedAnalyticsSdk* analyticsSdk = nullptr;
    AnalyticsStarter* analyticsStarter = nullptr;

    VKDataManager& dataManager() { return *_dataManager; }

  private:
    SimulatedMediationSettings _mediation;
    std::unique_ptr<VKDataManager> _dataManager;
};

}  // namespace driftwood::publisher
