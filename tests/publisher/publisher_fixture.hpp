// PublisherFixture: the headless engine with a publisher facade in one of three set-ups: no ad
// unit at all (as with --no-ads), units whose loads never fill, and units that always fill fast.
#pragma once
#include <cmath>

#include "platform/engine/engine.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/simulated_mediation_sdk.hpp"
#include "publisher/vk_config.hpp"
#include "publisher/vk_manager.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::publisher::testing {

enum class AdsSetup { NoAds, Unready, Ready };

inline const char* SetupName(AdsSetup s) {
    switch (s) {
        case AdsSetup::NoAds:
            return "no ads";
        case AdsSetup::Unready:
            return "unready";
        case AdsSetup::Ready:
            return "ready";
    }
    return "";
}

class PublisherFixture : public driftwood::testing::EngineFixture {
  protected:
    static VKConfig Config(AdsSetup setup = AdsSetup::Ready) {
        VKConfig c;
        c.InterstitialInterval = 40.0f;
        c.ABVersion = 1;
        c.ABSamples = {"battle", "upgrade"};
        c.AndroidInterstitial = "test-inter";
        c.AndroidRewarded = "test-rewarded";
        c.AndroidBanner = "test-banner";
        c.developmentBuild = false;
        if (setup == AdsSetup::NoAds) c.DisableAds();
        return c;
    }
    // Starts after 0.5 s, loads in 0.5 s; advertisements last 3 s and may be closed after 1 s.
    static SimulatedMediationSettings Mediation(AdsSetup setup = AdsSetup::Ready) {
        SimulatedMediationSettings m;
        m.initSeconds = 0.5;
        const float fill = setup == AdsSetup::Ready ? 1.0f : 0.0f;
        m.interstitial = {fill, 0.5, 3.0, 1.0, 0.0f};
        m.rewarded = {fill, 0.5, 3.0, 1.0, 0.0f};
        m.banner = {fill, 0.5, 0.0, 0.0, 0.0f};
        m.bannerRetrySeconds = 1.0;
        return m;
    }

    VKManager& Make(AdsSetup setup = AdsSetup::Ready) {
        return VKManager::Create(engine(), Config(setup), Mediation(setup));
    }
    VKManager& Make(VKConfig config, SimulatedMediationSettings mediation) {
        return VKManager::Create(engine(), std::move(config), std::move(mediation));
    }
    // Made and given time to start and load (or fail to).
    VKManager& MakeStarted(AdsSetup setup = AdsSetup::Ready) {
        VKManager& m = Make(setup);
        RunRealtime(1.2);
        return m;
    }

    AdsManager& ads() { return *VKManager::instance->adsManager; }
    SimulatedMediationSdk& sdk() { return *ads().mediationSdk(); }

    // Interstitials unpaced from now on.
    void NoPacing() {
        ads().delayInterstitialOverride = 0.0f;
        ads().ResetInterstitialDelay();
    }

    // Real seconds in frames: RunFor counts game time, which stands still during advertisements.
    void RunRealtime(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }
};

}  // namespace driftwood::publisher::testing
