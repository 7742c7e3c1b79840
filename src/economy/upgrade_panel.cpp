// The upgrade panel: tabs, opening and closing, the affordable badge, the advertisement overlay.
#include "economy/upgrade_panel.hpp"

#include "economy/upgrade_item.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ab_testing_manager.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::economy {

using namespace platform;

namespace {
// Connects the panel's widgets to signals and shared values. Start decides whether the panel
// stays, subscribes the handlers, hides the canvas group and initialises the child items that
// Update later asks about gold. Visibility and input are kept apart: the fades change alpha over
// time, while blocksRaycasts switches at once and is what IsOpen reads. Gold changes and the end
// of an advertisement both lead to ScheduleNotifyCheck, which sets a deadline in game time; Update
// runs one badge check once that has passed and then rests.
const glm::vec4 kActiveText{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kPassiveText{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void UpgradePanel::Start() {
    publisher::VKManager* vk = facade.Get();
    publisher::ABTestingManager* ab = vk ? vk->abTestingManager : nullptr;
    // A missing facade or testing manager counts as being outside the sample. The return below
    // matters: without it the handlers would still be subscribed for an object already given up
    // for destruction.
    if (!ab || !ab->IsPlayerSample(kSample)) {
        ShowButton(false);
        engine().Destroy(&gameObject());
        return;
    }
    ShowButton(isUpgradeActive && isUpgradeActive->Value());
    if (goldVariable)
        _subscriptions += goldVariable->OnChanged([this](const int&) { ScheduleNotifyCheck(); });
    if (isUpgradeActive)
        _subscriptions += isUpgradeActive->OnChanged([this](const bool& active) {
            // Only the switch to true is acted on; a flag that goes back to false leaves the
            // button as it is.
            if (active) ShowButton(true);
        });
    if (Button* button = showButton.Get()) _subscriptions += button->onClick.Connect([this] { Open(); });
    if (lockForRewardedAdsEvent) _subscriptions += lockForRewardedAdsEvent->Register([this] { Lock(); });
    if (unLockForRewardedAdsEvent)
        _subscriptions += unLockForRewardedAdsEvent->Register([this] { Unlock(); });
    if (openBattleMapEvent)
        _subscriptions += openBattleMapEvent->Register([this] {
            if (isUpgradeActive && isUpgradeActive->Value()) ShowButton(false);
        });
    if (closeBattleMapEvent)
        _subscriptions += closeBattleMapEvent->Register([this] {
            // The flag is tested here too, so that closing the map cannot bring up the button
            // before upgrades are active.
            if (isUpgradeActive && isUpgradeActive->Value()) ShowButton(true);
        });
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
    isShowFarmSide = true;
    for (UpgradeItem* item : gameObject().GetComponentsInChildren<UpgradeItem>(true)) {
        _upgradeItems.emplace_back(item);
        item->Init();
    }
    ApplyTabs();
}

void UpgradePanel::ShowButton(bool shown) {
    if (Button* button = showButton.Get()) button->gameObject().SetActive(shown);
}

void UpgradePanel::ApplyTabs() {
    auto tab = [this](Image* image, Text* text, CanvasGroup* page, bool selected) {
        if (image) image->sprite = selected ? buttonSwitchActiveSprite : buttonSwitchPassiveSprite;
        if (text) text->color = selected ? kActiveText : kPassiveText;
        if (page) {
            page->alpha = selected ? 1.0f : 0.0f;
            page->blocksRaycasts = selected;
        }
    };
    tab(farmButtonImage.Get(), farmButtonText.Get(), farmCanvasGroup.Get(), isShowFarmSide);
    tab(battleButtonImage.Get(), battleButtonText.Get(), battleCanvasGroup.Get(), !isShowFarmSide);
}

void UpgradePanel::ButtonFarm() {
    isShowFarmSide = true;
    ApplyTabs();
}

void UpgradePanel::ButtonBattle() {
    isShowFarmSide = false;
    ApplyTabs();
}

bool UpgradePanel::IsOpen() const {
    const CanvasGroup* group = canvasGroup.Get();
    return group && group->blocksRaycasts;
}

void UpgradePanel::Open() {
    if (CanvasGroup* group = canvasGroup.Get()) {
        // Ending the running fade first keeps a quick Hide and Open from leaving two tweens that
        // pull the same alpha in opposite directions.
        _fade.Kill();
        _fade = FadeCanvasGroup(*group, 1.0f, 0.2f);
        group->blocksRaycasts = true;
    }
    if (CanvasGroup* overlay = lockObject.Get()) {
        overlay->alpha = 0.0f;
        overlay->blocksRaycasts = false;
    }
    if (openUpgradePanelEvent) openUpgradePanelEvent->Raise();
    if (AnalyticsReporter* analytics = engine().services().analytics)
        analytics->ReportEvent("show_upgrade_panel");
}

void UpgradePanel::Hide() {
    if (CanvasGroup* group = canvasGroup.Get()) {
        _fade.Kill();
        _fade = FadeCanvasGroup(*group, 0.0f, 0.2f);
        // Input is cut at once, so the panel takes no clicks during the 0.2 seconds it still
        // fades, and IsOpen is false from here on.
        group->blocksRaycasts = false;
    }
}

void UpgradePanel::Lock() {
    if (CanvasGroup* overlay = lockObject.Get()) {
        _lockFade.Kill();
        _lockFade = FadeCanvasGroup(*overlay, 1.0f, 0.25f);
        overlay->blocksRaycasts = true;
    }
    if (GameObject* icon = waitingIcon.Get()) {
        _spin.Kill();
        // Real time: the advertisement freezes game time while the spinner turns.
        _spin = Tweens::LocalSpin(icon->transform(), {0.0f, 0.0f, -360.0f}, 1.0f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Restart)
                    .SetRealtime()
                    .SetLink(*icon);
    }
}

void UpgradePanel::Unlock() {
    // The fade ends before alpha is set: one still running, say 0.1 seconds into its 0.25, would
    // raise the overlay again.
    _lockFade.Kill();
    _spin.Kill();
    if (CanvasGroup* overlay = lockObject.Get()) {
        overlay->alpha = 0.0f;
        overlay->blocksRaycasts = false;
    }
    // The advertisement may have paid for a level, which changes what is affordable without any
    // change of gold.
    ScheduleNotifyCheck();
}

void UpgradePanel::ScheduleNotifyCheck() {
    // A new call moves the deadline, so a burst ends in one check: gold changing at 10.0, 10.4 and
    // 10.8 gives a single pass at 11.8 or on the first frame after it.
    nextNotifyCheckTime = engine().time().time + 1.0;
    _checking = true;
}

void UpgradePanel::Update() {
    // _checking starts true with a deadline of 0, so the badge is first set without waiting for
    // gold to change.
    if (!_checking || engine().time().time < nextNotifyCheckTime) return;
    bool affordable = false;
    for (const Ref<UpgradeItem>& item : _upgradeItems)
        if (item && item->IsEnoughGold()) affordable = true;
    if (GameObject* badge = notifyObject.Get()) badge->SetActive(affordable);
    _checking = false;
}

}  // namespace driftwood::economy
