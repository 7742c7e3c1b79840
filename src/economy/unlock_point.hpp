// UnlockPoint: the marker on a raft slot before its building exists. It shows the price still to
// pay and a gauge; while the player stands on it, it takes his gold one coin per tick, and once the
// price is paid it asks the world builder for the building and goes. A rewarded point offers the
// building for a watched advertisement instead, through the RewardedPanel.
//
// Contract:
// - Init(record) is called once by the world builder; the record lives in the world state's open
//   unlock point list and is removed from it by Unlock, after which the point never touches it.
// - Paid progress lives in the record (paidAmount), so it survives leaving, battles and restarts;
//   the coins piled on the marker are an unsaved stack and do not.
// - The price and the gauge count down and rise as each paid coin lands, not as it leaves the player.
// - Only the player (a "Player" collider with an OwnerController) counts; bot crew change nothing.
// - Battle start stops the routines and hides the overlay; battle end restarts them from the record.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "core/record_view.hpp"
#include "core/stack_data.hpp"
#include "core/unlock_point_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::characters {
class OwnerController;
}
namespace driftwood::platform {
class Routine;
class Canvas;
class GameObject;
class Image;
class Text;
class VirtualCamera;
}  // namespace driftwood::platform
namespace driftwood::stacks {
class StackController;
}

namespace driftwood::economy {

class RewardedPanel;

class UnlockPoint : public platform::Component, public core::RecordView<core::UnlockPointData> {
  public:
    // Seconds between the last coin and the unlock, so the last coin is seen landing.
    static constexpr float kUnlockDelaySeconds = 0.5f;
    // Rest scale of the background images while nobody stands on the point.
    static constexpr float kRestScale = 1.4f;
    // Standing time on a rewarded point grows by this much per check, every as many seconds.
    static constexpr float kStandingStep = 0.1f;
    // The rewarded icon is "OrderIcons/" followed by the key without "Factory".
    static constexpr const char* kIconPrefix = "OrderIcons/";

    // This point's record; null before Init and after Unlock.
    core::UnlockPointData* data = nullptr;

    platform::Ref<platform::Text> resourcesText;
    // The whole overlay (price, icon, gauge); disabled during battles.
    platform::Ref<platform::Canvas> canvas;
    platform::Ref<platform::Image> fillImage;
    // The world state, set by the template (empty: the one of the player who steps on).
    core::DataManager* dataManager = nullptr;
    // Where paid coins fly to; starts empty and is not saved.
    platform::Ref<stacks::StackController> stack;
    platform::Ref<platform::Image> itemImage;
    // Price display, gold points only; advertisement badge, rewarded points only.
    platform::Ref<platform::GameObject> textParent;
    platform::Ref<platform::GameObject> rewardedObject;
    // On in the template: a new gold point draws the view to itself for focusDuration seconds.
    platform::Ref<platform::VirtualCamera> focusCamera;
    // Raised with the slot id when the point unlocks.
    platform::IntChannel* onUnlock = nullptr;
    // Raised each time the player steps on the point.
    platform::SignalChannel* ownerTriggerEvent = nullptr;
    // Battle flow channels; the point answers them with OnBattleStart / OnBattleEnd.
    platform::SignalChannel* battleStartedEvent = nullptr;
    platform::SignalChannel* battleEndEvent = nullptr;
    // The panel that offers the advertisement, shared by the scene's points: the first one to
    // offer it makes it from the template "UI/RewardedPanel". Empty: the point makes its own.
    std::shared_ptr<platform::Ref<RewardedPanel>> rewardedPanel;

    // Designer values.
    float fillInterval = 0.02f;
    float fillAmount = 0.05f;
    glm::vec3 targetScale{1.6f};
    float animationDuration = 0.2f;
    std::vector<platform::Ref<platform::GameObject>> backgroundImages;
    // Seconds the whole price takes to pay while the player has enough gold, whatever the price.
    platform::FloatRef itemDeliveryDelay = platform::FloatRef::Constant(1.5f);
    // Real seconds the focus camera stays on after a gold point appears.
    float focusDuration = 1.0f;

    void Init(core::UnlockPointData& itemData) override;

    // Remaining price into the text; the gauge's target from the record.
    void UpdateView();
    // A paid coin landed: one less to pay.
    void DecreaseViewText();
    void OnBattleStart();
    void OnBattleEnd();
    // Builds the slot's building, drops the record, announces the slot, saves and goes.
    void Unlock();

    int needGoldAmount() const { return _needGoldAmount; }
    float targetFillAmount() const { return _targetFillAmount; }
    // The player standing on the point, or null.
    characters::OwnerController* owner() const;
    // Waiting for the rewarded panel's answer.
    bool isOffering() const { return _offering; }

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    platform::Routine UnlockProgress();
    platform::Routine RewardedProgress();
    platform::Routine DoFill();
    void StartPaying();
    void OfferAdvertisement();
    void OnAdvertisementAnswer(bool rewarded);
    void ScaleBackground(glm::vec3 scale);
    core::DataManager* World() const;
    RewardedPanel* FindRewardedPanel();

    core::StackData _stackData;  // the coins on the marker; not saved
    platform::Ref<characters::OwnerController> _owner;
    // The last player seen, for the world state when no other source gives it.
    core::DataManager* _ownerWorld = nullptr;
    int _needGoldAmount = 0;
    float _targetFillAmount = 0.0f;
    platform::Tween _cameraTween;
    bool _offering = false;
    bool _inBattle = false;
    bool _unlocked = false;
    platform::SubscriptionBag _subscriptions;
};

}  // namespace driftwood::economy
