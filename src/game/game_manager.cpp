// Scene root lifecycle: start-up settings, world build, interstitial pacing, saves.
#include "game/game_manager.hpp"

#include "core/data_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/services/app_services.hpp"
#include "platform/storage/prefs_store.hpp"
#include "platform/tweens/tweens.hpp"
#include "publisher/ads_info_view.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/setting_manager.hpp"
#include "publisher/vk_manager.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::game {

// Runs the raft scene from waking to its last save. Awake applies the app settings and builds the
// world from the data manager, Start launches an endless routine that paces interstitials, and
// pausing or destroying the object goes through Save. Ads and settings are reached through the
// publisher facade, and without it those calls do nothing.
GameManager* GameManager::Instance = nullptr;

GameManager::GameManager() = default;

GameManager::~GameManager() {
    // Cleared only while it still names this object, so destroying an old manager does not wipe
    // out a newer one that has already woken.
    if (Instance == this) Instance = nullptr;
}

void GameManager::Awake() {
    Instance = this;
    if (auto* app = engine().services().app) {
        app->multiTouchEnabled = false;
        app->runInBackground = true;
        app->targetFrameRate = 60;
        app->vSyncCount = 0;
    }
    // The callback uses this object, so it is linked to it: if the scene ends within the ten
    // seconds, the call is dropped.
    platform::Tweens::DelayedCall(
        engine(), 10.0,
        [this] {
            if (auto* ads = Ads()) ads->HideBanner(false);
        },
        true)
        .SetLink(gameObject());
    // Checked after the settings and the banner call, which therefore apply even when no world is
    // built.
    if (!dataManager) {
        platform::Log::Error("GameManager has no world-state asset; nothing is built");
        return;
    }
    dataManager->SetSlots(slots);
    dataManager->Init(crewSpawnPoints);
    // Bound last, because the stack it receives belongs to the data manager initialised just
    // above.
    if (groundStack) groundStack->Init(dataManager->groundGoldStack);
}

void GameManager::Start() {
    // Set before the routine starts, so the interval is in place for its first request.
    if (publisher::VKManager* vk = facade.Get()) vk->vkConfig.InterstitialInterval = 40.0f;
    StartRoutine(InterstitialProgress());
}

platform::Routine GameManager::InterstitialProgress() {
    // The first request of the run shows nothing; it arms interstitials.
    if (auto* ads = Ads()) ads->ShowInterstitial({}, -1.0f, false);
    for (;;) {
        // A missing battle flag counts as no battle, so the loop then goes straight on to its
        // one-second pause.
        co_await platform::Until([this] { return !isBattleMode || !isBattleMode->Value(); });
        co_await platform::Wait(1.0);
        auto* ads = Ads();
        if (ads && ads->IsInterstitial(false) && adsInfoView) {
            adsInfoView->Show(5);
            // Holds the loop while the countdown view is up. With the one-second pause above, two
            // openings are at least 11 seconds apart.
            co_await platform::Wait(10.0);
        }
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameManager::OnDestroy() {
    // Must come before the wait below, which would otherwise not cover this save's writes.
    Save();
    // The scene ends once its last save is on disk (or has failed, and said so).
    if (auto* prefs = engine().services().prefs) prefs->WaitForWrites();
}

void GameManager::Save() {
    if (!dataManager) return;
    dataManager->SaveToPrefsStore();
    // Counts the saves handed to the data manager; a call without one returns earlier and is not
    // counted.
    ++_saveCount;
}

void GameManager::ButtonSettings() {
    if (publisher::VKManager* vk = facade.Get(); vk && vk->settingManager) vk->settingManager->Show();
}

publisher::AdsManager* GameManager::Ads() const {
    const publisher::VKManager* vk = facade.Get();
    return vk ? vk->adsManager : nullptr;
}

}  // namespace driftwood::game
