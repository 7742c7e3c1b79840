// The player's character: joystick steering, gold count, death and respawn.
#include "characters/owner_controller.hpp"

#include <memory>

#include "characters/crew_controller.hpp"
#include "core/data_manager.hpp"
#include "core/item_types.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log/check.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/ui/floating_joystick.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_item_factory.hpp"

namespace driftwood::characters {

using namespace platform;

// Turns the stick's or the engine's steering into a direction on the ground plane each frame, and
// keeps gold as a number, with coin objects only on the way in or out. Start fills empty
// references, binds the bag and the landing stack to their records, then spawns. Steering passes
// two gates, _listenInput and the crew's IsDeath: OnDeath closes both and, after a delay, Respawn
// opens them again.
void OwnerController::Start() {
    if (!animator) animator = GetComponentInChildren<Animator>(true);
    if (!crewController) crewController = GetComponent<CrewController>();
    if (!gold && dataManager) gold = &dataManager->playerGoldAmount;

    if (CrewController* crew = crewController.Get()) {
        if (dataManager)
            crew->Init(dataManager->playerCrewData, true);
        else
            Log::Error("OwnerController: no DataManager set; the player's bag is not bound to the world");
    }
    if (stacks::StackController* landing = goldStack.Get()) {
        landing->Init(_goldStackData);
        _goldLanded = landing->onAddItem.Connect([this](stacks::StackItem& item) { OnGoldAdded(item); });
    }
    Spawn();
}

void OwnerController::Update() {
    if (FloatingJoystick* stick = joystick.Get()) {
        // The stick's y becomes world z and height stays 0: a stick at (0.6, 0.8) steers along
        // (0.6, 0, 0.8).
        const glm::vec2 d = stick->Direction();
        SetDirection({d.x, 0.0f, d.y});
    } else {
        // No stick in the scene (headless tools): the steering vector alone.
        const glm::vec2 d = engine().input().steer;
        SetDirection({d.x, 0.0f, d.y});
    }
    // The flag is set before the channel is looked at, so the first press is used up even when no
    // channel is assigned.
    if (engine().input().pointerPressed && !_isFirstTimeClick) {
        _isFirstTimeClick = true;
        if (firstTimeClickEvent) firstTimeClickEvent->Raise();
    }
}

void OwnerController::AddGold(stacks::StackItem* item) {
    if (!item) return;
    stacks::StackController* landing = goldStack.Get();
    // Without its landing stack the coin would vanish unpaid: count it at once instead.
    if (!DW_CHECK(landing != nullptr,
                  "the player has no gold landing stack: a coin is counted without flying")) {
        OnGoldAdded(*item);
        return;
    }
    landing->AddItem(item);
}

// Runs from the landing stack's onAddItem, or straight from AddGold when there is no such stack.
// The coin leaves the stack before it is destroyed, so the stack keeps no entry for a dead object.
void OwnerController::OnGoldAdded(stacks::StackItem& item) {
    if (gold) gold->Add(1);
    if (stacks::StackController* landing = goldStack.Get()) landing->RemoveItem(item);
    item.gameObject().SetActive(false);
    engine().Destroy(&item.gameObject());
}

// The count drops before the coin exists, so the returned coin is already paid for. With 1 gold
// the count goes to 0, and the next call returns null.
stacks::StackItem* OwnerController::TakeGold() {
    if (!gold || gold->Value() <= 0) return nullptr;
    gold->Add(-1);
    auto record = std::make_shared<core::StackItemData>();
    record->type = core::ItemTypes::Gold;
    return &stacks::StationItemFactory::Make(engine(), std::move(record), &transform());
}

void OwnerController::SetDirection(glm::vec3 direction) {
    if (!_listenInput) return;
    if (CrewController* crew = crewController.Get(); crew && crew->IsDeath) return;
    _direction = direction;
}

void OwnerController::ClearDirection() {
    _direction = glm::vec3(0.0f);
}

void OwnerController::StartListen() {
    _listenInput = true;
}

// Closing the gate alone would leave the last direction in place, and Direction() would go on
// reporting it.
void OwnerController::StopListen() {
    ClearDirection();
    _listenInput = false;
}

void OwnerController::OnDeath() {
    CrewController* crew = crewController.Get();
    // Every hit below zero reports a death again; one respawn per death is enough.
    if (crew && crew->IsDeath) return;
    if (crew) crew->IsDeath = true;
    ClearDirection();
    _listenInput = false;
    // The delay is read once, here; changing respawnDelay later does not move a respawn already
    // scheduled.
    _respawn = StartRoutine(RespawnProgress(respawnDelay.Value()));
}

Routine OwnerController::RespawnProgress(float delay) {
    co_await Wait(delay);
    Respawn();
}

void OwnerController::Respawn() {
    if (CrewController* crew = crewController.Get()) crew->IsDeath = false;
    health.Set(baseHealth.Value());
    if (Animator* a = animator.Get()) a->SetBool("dead", false);
    Spawn();
    // Raised last, so listeners find health restored, the character placed and steering on.
    OnRespawn.Raise();
}

void OwnerController::Spawn() {
    StartListen();
    if (GameObject* spawn = spawnPosition.Get()) {
        transform().SetPosition(spawn->transform().Position());
        transform().SetRotation(spawn->transform().Rotation());
    }
}

}  // namespace driftwood::characters
