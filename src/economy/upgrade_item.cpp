// One upgrade of the upgrade panel: view, gold and advertisement payments.
#include "economy/upgrade_item.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::economy {

using namespace platform;

// Sells one upgrade step by step, for gold or for a watched advertisement. The value in
// upgradeIndex picks the current step's price from prizeConfig, and the view and the purchase both
// work from that price. A click runs Buy, which settles the payment and calls Upgrade; that moves
// the index and raises upgradeItemEvent, and the subscription made here redraws the view. Until
// Init has run, neither clicks nor events reach the item.
void UpgradeItem::Init() {
    if (openUpgradePanelEvent) _subscriptions += openUpgradePanelEvent->Register([this] { RefreshView(); });
    if (upgradeItemEvent) _subscriptions += upgradeItemEvent->Register([this] { RefreshView(); });
    if (Button* button = upgradeButton.Get()) _subscriptions += button->onClick.Connect([this] { Buy(); });
    if (canUpgrade)
        _subscriptions += canUpgrade->OnChanged([this](const bool& available) {
            if (available && lockObject) lockObject->SetActive(false);
        });
    if (GameObject* lock = lockObject.Get()) lock->SetActive(!Available());
    RefreshView();
}

bool UpgradeItem::IsMax() const {
    // With three prices, indexes 0 to 2 can be bought and 3 is the maximum. A missing index or
    // price table also counts as maximum, which lets Price dereference both after this check.
    return !upgradeIndex || !prizeConfig || upgradeIndex->Value() >= static_cast<int>(prizeConfig->Count());
}

int UpgradeItem::Price() const {
    // Zero means either a free step or the maximum, so callers check IsMax to tell them apart. A
    // negative index reads the first price.
    return IsMax() ? 0 : (*prizeConfig)[static_cast<std::size_t>(std::max(0, upgradeIndex->Value()))];
}

int UpgradeItem::GoldInstead() const {
    if (IsMax() || Price() != 0 || !goldInstead) return 0;
    const auto step = static_cast<std::size_t>(std::max(0, upgradeIndex->Value()));
    // The gold table may be shorter than the price table; steps past its end have no gold
    // alternative.
    return step < goldInstead->Count() ? std::max(0, (*goldInstead)[step]) : 0;
}

bool UpgradeItem::IsEnoughGold() const {
    if (IsMax() || !Available()) return false;
    return (goldVariable ? goldVariable->Value() : 0) >= Price();
}

void UpgradeItem::RefreshView() {
    Text* price = priceText.Get();
    if (IsMax()) {
        if (freeInfo) freeInfo->SetActive(false);
        if (price) price->gameObject().SetActive(false);
        if (maxInfo) maxInfo->SetActive(true);
        if (Button* button = upgradeButton.Get()) button->interactable = false;
    } else if (const int cost = Price() != 0 ? Price() : PayableInstead(); cost != 0) {
        if (freeInfo) freeInfo->SetActive(false);
        if (maxInfo) maxInfo->SetActive(false);
        if (price) {
            price->gameObject().SetActive(true);
            price->text = std::to_string(cost);
            price->color = IsEnoughGold() ? glm::vec4(1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
        }
    } else {
        if (freeInfo) freeInfo->SetActive(true);
        if (price) price->gameObject().SetActive(false);
        if (maxInfo) maxInfo->SetActive(false);
    }
    if (Text* level = levelText.Get())
        level->text = kLevelFormat + std::to_string((upgradeIndex ? upgradeIndex->Value() : 0) + 1);
}

int UpgradeItem::PayableInstead() const {
    const int gold = GoldInstead();
    // With an alternative of 50, a purse of 50 gives 50, while 49 gives 0 and leaves the
    // advertisement as the way to pay.
    return gold > 0 && Available() && goldVariable && goldVariable->Value() >= gold ? gold : 0;
}

void UpgradeItem::Buy() {
    if (IsMax()) return;
    const int cost = Price();
    AnalyticsReporter* analytics = engine().services().analytics;
    if (const int gold = PayableInstead(); cost == 0 && gold > 0) {
        // Gold goes first, so the redraw that Upgrade triggers already sees the smaller purse.
        goldVariable->Add(-gold);
        Upgrade();
        return;
    }
    if (cost == 0) {
        if (analytics) analytics->ReportEvent("watch_ads_with_upgrade");
        if (lockForRewardedAdsEvent) lockForRewardedAdsEvent->Raise();
        publisher::VKManager* vk = facade.Get();
        publisher::AdsManager* ads = vk ? vk->adsManager : nullptr;
        // The answer may come after this item is destroyed, so the callback holds a Ref and tests
        // it.
        Ref<UpgradeItem> self = this;
        auto done = [self](bool rewarded) {
            if (self && rewarded) self->Upgrade();
            if (self && self->unLockForRewardedAdsEvent) self->unLockForRewardedAdsEvent->Raise();
        };
        if (ads)
            ads->ShowRewarded(done);
        else
            done(false);
        return;
    }
    if (!IsEnoughGold()) return;
    if (goldVariable) goldVariable->Add(-cost);
    Upgrade();
}

void UpgradeItem::Upgrade() {
    if (!upgradeIndex) return;
    if (AnalyticsReporter* analytics = engine().services().analytics)
        analytics->ReportEvent("upgrade_" + upgradeIndex->Name());
    // The index must move before the event is raised, because listeners such as RefreshView read
    // the new step from it.
    upgradeIndex->Add(1);
    if (upgradeItemEvent) upgradeItemEvent->Raise();
    if (Text* level = levelText.Get()) {
        level->transform().SetLocalScale(glm::vec3(1.5f));
        Tweens::Scale(level->transform(), 1.0f, 0.5f).SetLink(level->gameObject());
    }
}

}  // namespace driftwood::economy
