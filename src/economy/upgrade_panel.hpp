// UpgradePanel: the pop-up where gold buys permanent upgrades, in two tabs (farm and battle),
// with the button that opens it, a badge that tells the player an upgrade is affordable, and an
// overlay that blocks the panel while a rewarded advertisement runs. It exists only for players in
// the publisher's A/B sample "upgrade": for the others it removes itself and its button on its
// first frame.
//
// Contract: the scene sets the widgets and channels before the first frame; the items are the
// UpgradeItems among the panel's children, each initialised once by the panel.
#pragma once

#include <string>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {
class VKManager;
}

namespace driftwood::economy {

class UpgradeItem;

class UpgradePanel : public platform::Component {
  public:
    static constexpr const char* kSample = "upgrade";

    platform::Ref<platform::Image> farmButtonImage;
    platform::Ref<platform::Text> farmButtonText;
    platform::Ref<platform::Image> battleButtonImage;
    platform::Ref<platform::Text> battleButtonText;
    platform::Ref<platform::CanvasGroup> farmCanvasGroup;
    platform::Ref<platform::CanvasGroup> battleCanvasGroup;
    platform::Ref<platform::Button> showButton;
    std::string buttonSwitchActiveSprite;
    std::string buttonSwitchPassiveSprite;
    platform::SignalChannel* openUpgradePanelEvent = nullptr;
    platform::SignalChannel* lockForRewardedAdsEvent = nullptr;
    platform::SignalChannel* unLockForRewardedAdsEvent = nullptr;
    platform::SignalChannel* openBattleMapEvent = nullptr;
    platform::SignalChannel* closeBattleMapEvent = nullptr;
    platform::SharedInt* goldVariable = nullptr;
    platform::Ref<platform::GameObject> notifyObject;
    platform::SharedBool* isUpgradeActive = nullptr;
    platform::Ref<platform::CanvasGroup> lockObject;
    platform::Ref<platform::GameObject> waitingIcon;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    // The publisher facade whose A/B sample decides whether the panel is offered at all.
    platform::Ref<publisher::VKManager> facade;

    void ButtonFarm();
    void ButtonBattle();
    void Open();
    void Hide();
    void Lock();
    void Unlock();

    bool IsOpen() const;
    bool IsShowFarmSide() const { return isShowFarmSide; }
    const std::vector<platform::Ref<UpgradeItem>>& Items() const { return _upgradeItems; }

    void Start() override;
    void Update() override;

  private:
    void ScheduleNotifyCheck();
    void ApplyTabs();
    void ShowButton(bool shown);

    std::vector<platform::Ref<UpgradeItem>> _upgradeItems;
    bool isShowFarmSide = true;
    double nextNotifyCheckTime = 0.0;
    bool _checking = true;
    platform::SubscriptionBag _subscriptions;
    platform::Tween _fade;
    platform::Tween _lockFade;
    platform::Tween _spin;
};

}  // namespace driftwood::economy
