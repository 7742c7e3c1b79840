// The unlock point: paying coin by coin, the rewarded offer, the gauge and the unlock.
#include "economy/unlock_point.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "core/record_list.hpp"
#include "economy/rewarded_panel.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/resources/resources.hpp"
#include "platform/routines/routine.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::economy {

using namespace platform;
using characters::OwnerController;

void UnlockPoint::Awake() {
    if (battleStartedEvent) _subscriptions += battleStartedEvent->Register([this] { OnBattleStart(); });
    if (battleEndEvent) _subscriptions += battleEndEvent->Register([this] { OnBattleEnd(); });
}

void UnlockPoint::Init(core::UnlockPointData& itemData) {
    data = &itemData;
    if (stacks::StackController* pile = stack.Get()) {
        pile->Init(_stackData);
        // The pile must take the whole price, or paid coins would have nowhere to land.
        if (pile->Capacity() < data->unlockGoldAmount)
            pile->itemLimit = IntRef::Constant(static_cast<int>(
                std::clamp<std::int64_t>(std::int64_t{data->unlockGoldAmount} - pile->limitUpgrade.Value(), 0,
                                         std::numeric_limits<int>::max())));
        _subscriptions += pile->onAddItem.Connect([this](stacks::StackItem&) { DecreaseViewText(); });
    }
    _needGoldAmount = static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{data->unlockGoldAmount} - data->paidAmount, 0, std::numeric_limits<int>::max()));

    if (GameObject* price = textParent.Get()) price->SetActive(!data->rewarded);
    if (GameObject* badge = rewardedObject.Get()) badge->SetActive(data->rewarded);
    UpdateView();
    StartPaying();
    StartRoutine(DoFill());

    GameObject* camera = focusCamera ? &focusCamera->gameObject() : nullptr;
    if (data->rewarded) {
        if (camera) camera->SetActive(false);
        std::string key = data->unlockItemKey;
        if (const auto at = key.find("Factory"); at != std::string::npos) key.erase(at, 7);
        if (Image* icon = itemImage.Get()) icon->sprite = kIconPrefix + key;
    } else if (camera) {
        // Real time: the look at the new point ends on time even under a frozen game clock.
        Ref<GameObject> shot(camera);
        _cameraTween = Tweens::DelayedCall(
                           engine(), focusDuration,
                           [shot] {
                               if (shot) shot->SetActive(false);
                           },
                           true)
                           .SetLink(gameObject());
    }
}

void UnlockPoint::UpdateView() {
    if (!data) return;
    if (Text* text = resourcesText.Get()) text->text = std::to_string(_needGoldAmount);
    // A point without a price counts as paid: its gauge is full.
    _targetFillAmount = data->unlockGoldAmount > 0 ? static_cast<float>(data->paidAmount) /
                                                         static_cast<float>(data->unlockGoldAmount)
                                                   : 1.0f;
}

void UnlockPoint::DecreaseViewText() {
    --_needGoldAmount;
    UpdateView();
}

void UnlockPoint::OnBattleStart() {
    _inBattle = true;
    StopAllRoutines();
    if (Canvas* overlay = canvas.Get()) overlay->SetEnabled(false);
}

void UnlockPoint::OnBattleEnd() {
    _inBattle = false;
    if (!data || _unlocked) return;
    // A battle that ends twice, or one that started before Init, must not run the routines twice.
    StopAllRoutines();
    // An offer still on screen answers later and restarts the count itself.
    if (!_offering) StartPaying();
    StartRoutine(DoFill());
    if (Canvas* overlay = canvas.Get()) overlay->SetEnabled(true);
}

void UnlockPoint::StartPaying() {
    if (data->rewarded)
        StartRoutine(RewardedProgress());
    else
        StartRoutine(UnlockProgress());
}

Routine UnlockPoint::UnlockProgress() {
    // Overpaid records (a hand-edited save) count as paid rather than looping for ever.
    while (data->paidAmount < data->unlockGoldAmount) {
        co_await Wait(itemDeliveryDelay.Value() / static_cast<float>(data->unlockGoldAmount));
        OwnerController* player = _owner.Get();
        if (!player) continue;
        stacks::StackItem* coin = player->TakeGold();
        if (!coin) continue;
        if (stacks::StackController* pile = stack.Get())
            pile->AddItem(coin);
        else
            engine().Destroy(&coin->gameObject());
        ++data->paidAmount;
    }
    co_await Wait(kUnlockDelaySeconds);
    Unlock();
}

Routine UnlockPoint::RewardedProgress() {
    float standing = 0.0f;
    for (;;) {
        _targetFillAmount = standing;
        co_await Wait(kStandingStep);
        if (!_owner) {
            standing = 0.0f;
            continue;
        }
        // Single precision on purpose: ten steps of 0.1f reach 1, so the offer opens after one second.
        standing += kStandingStep;
        if (standing >= 1.0f) break;
    }
    _targetFillAmount = 1.0f;
    OfferAdvertisement();
}

void UnlockPoint::OfferAdvertisement() {
    RewardedPanel* panel = FindRewardedPanel();
    if (!panel) {
        Log::Error("No rewarded panel in the scene: the advertisement offer cannot open");
        return;
    }
    Ref<UnlockPoint> self(this);
    _offering = panel->Show(data->unlockItemKey, [self](bool rewarded) {
        if (self) self->OnAdvertisementAnswer(rewarded);
    });
}

void UnlockPoint::OnAdvertisementAnswer(bool rewarded) {
    _offering = false;
    if (!data || _unlocked) return;
    if (rewarded) {
        Unlock();
        return;
    }
    // Declined or not finished: count the standing time again; a battle's end restarts it instead.
    if (!_inBattle) StartRoutine(RewardedProgress());
}

Routine UnlockPoint::DoFill() {
    for (;;) {
        if (Image* gauge = fillImage.Get()) {
            gauge->SetFillAmount(gauge->fillAmount() + fillAmount);
            // Never past the target, and straight down when the target falls.
            if (_targetFillAmount <= gauge->fillAmount()) gauge->SetFillAmount(_targetFillAmount);
        }
        co_await Wait(fillInterval);
    }
}

void UnlockPoint::Unlock() {
    if (!data || _unlocked) return;
    _unlocked = true;
    StopAllRoutines();
    core::DataManager* world = World();
    const std::string key = data->unlockItemKey;
    const int slotID = data->slotID;
    if (world) {
        world->CreateData(key, slotID);
        // The record may die with its list entry (a loaded one is shared with nobody else).
        core::RemoveRecord(world->unlockPoint.list, *data);
    } else {
        Log::Error("Unlock point has no world state: slot {} stays empty", slotID);
    }
    data = nullptr;
    if (onUnlock) onUnlock->Raise(slotID);
    _cameraTween.Kill();
    if (world) world->SaveToPrefsStore();
    engine().Destroy(&gameObject());
}

OwnerController* UnlockPoint::owner() const {
    return _owner.Get();
}

void UnlockPoint::OnTriggerEnter(Collider& other) {
    OwnerController* player = stacks::StationTriggers::Character<OwnerController>(other);
    if (!player) return;
    _owner = player;
    if (player->dataManager) _ownerWorld = player->dataManager;
    if (ownerTriggerEvent) ownerTriggerEvent->Raise();
    // Nothing to take from an empty purse, so the marker does not invite.
    const bool broke = !player->gold || player->gold->Value() <= 0;
    if (data && !data->rewarded && broke) return;
    ScaleBackground(targetScale);
}

void UnlockPoint::OnTriggerExit(Collider& other) {
    OwnerController* player = stacks::StationTriggers::Character<OwnerController>(other);
    if (!player) return;
    _owner = nullptr;
    ScaleBackground(glm::vec3(kRestScale));
}

void UnlockPoint::ScaleBackground(glm::vec3 scale) {
    for (const Ref<GameObject>& image : backgroundImages)
        if (image) Tweens::Scale(image->transform(), scale, animationDuration).SetLink(gameObject());
}

core::DataManager* UnlockPoint::World() const {
    return dataManager ? dataManager : _ownerWorld;
}

RewardedPanel* UnlockPoint::FindRewardedPanel() {
    if (!rewardedPanel) rewardedPanel = std::make_shared<Ref<RewardedPanel>>();
    Ref<RewardedPanel>& shared = *rewardedPanel;
    if (!shared && engine().resources().Load(RewardedPanel::kTemplateName))
        if (GameObject* made = engine().Instantiate(RewardedPanel::kTemplateName))
            shared = made->GetComponentInChildren<RewardedPanel>(true);
    return shared.Get();
}

}  // namespace driftwood::economy
