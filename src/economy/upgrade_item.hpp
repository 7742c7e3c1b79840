// UpgradeItem: one permanent upgrade of the upgrade panel (a stack size, a weapon bonus): its price
// list, its level counter (a shared value of the world state, so it is saved), the buy button and
// its view. A price of 0 is paid by watching a rewarded advertisement instead of gold.
//
// Contract: the panel calls Init once; the item refreshes on the panel's opening and after any
// item's upgrade, and shows its lock while canUpgrade is false. A level never decreases.
#pragma once

#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/designer_list.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class Button;
class GameObject;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {
class VKManager;
}

namespace driftwood::economy {

class UpgradeItem : public platform::Component {
  public:
    static constexpr const char* kLevelFormat = "LEVEL ";

    const platform::IntList* prizeConfig = nullptr;
    platform::SharedInt* upgradeIndex = nullptr;
    platform::SharedInt* goldVariable = nullptr;
    platform::Ref<platform::Button> upgradeButton;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::GameObject> freeInfo;
    platform::Ref<platform::GameObject> maxInfo;
    platform::SignalChannel* openUpgradePanelEvent = nullptr;
    platform::SignalChannel* upgradeItemEvent = nullptr;
    platform::SignalChannel* lockForRewardedAdsEvent = nullptr;
    platform::SignalChannel* unLockForRewardedAdsEvent = nullptr;
    platform::SharedBool* canUpgrade = nullptr;
    // Gold that buys an advertisement's level instead, by level (0 or no entry: the advertisement
    // only). With it an advertisement is a shortcut, not the one way on: a player holding that much
    // gold pays it; one who does not watches the advertisement.
    const platform::IntList* goldInstead = nullptr;
    platform::Ref<platform::GameObject> lockObject;
    // The publisher facade that shows the advertisement of a free level.
    platform::Ref<publisher::VKManager> facade;

    void Init();
    // False at the maximum or while not available; else gold covers the step (a free step does).
    bool IsEnoughGold() const;
    bool IsMax() const;
    // The current step's price; 0 at the maximum.
    int Price() const;
    // Gold that buys the current advertisement step instead; 0 when there is none.
    int GoldInstead() const;
    void RefreshView();
    // What the buy button does.
    void Buy();

  private:
    void Upgrade();
    // GoldInstead when the player holds that much now (and the item is open), else 0.
    int PayableInstead() const;
    bool Available() const { return !canUpgrade || canUpgrade->Value(); }

    platform::SubscriptionBag _subscriptions;
};

}  // namespace driftwood::economy
