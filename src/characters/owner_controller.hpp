// OwnerController: the player's character. Steers from the on-screen joystick, holds the
// player's gold as a count (coins flying in land on a private stack and become count; coins
// paid out are made from the count), dies and comes back after its respawn delay.
//
// Contract:
// - The scene sets the joystick (none: no steering but Input::steer's).
// - First frame: binds the carrier to the world state's
//   player record, binds the gold landing stack to a fresh unsaved record, and spawns.
// - The gold count is the world state's shared value, so it is saved with the world; coins
//   still in flight to the player are not.
// - TakeGold hands out a new coin under the character; the caller adds it to a stack.
#pragma once
#include <glm/glm.hpp>

#include "characters/i_input.hpp"
#include "core/stack_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/signal.hpp"
#include "platform/signals/subscription.hpp"
#include "stacks/gold_receiver.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::platform {
class Animator;
class FloatingJoystick;
class GameObject;
}  // namespace driftwood::platform
namespace driftwood::stacks {
class StackController;
class StackItem;
}  // namespace driftwood::stacks

namespace driftwood::characters {

class CrewController;

class OwnerController : public stacks::GoldReceiver, public IInput {
  public:
    // The gold count; the world state's playerGoldAmount when left empty.
    platform::SharedInt* gold = nullptr;
    platform::Ref<stacks::StackController> goldStack;
    // Found among the children at the first frame when empty.
    platform::Ref<platform::Animator> animator;
    platform::SignalChannel* firstTimeClickEvent = nullptr;
    core::DataManager* dataManager = nullptr;
    platform::Ref<CrewController> crewController;
    // Where the character starts and comes back; empty: where it stands at the first frame.
    platform::Ref<platform::GameObject> spawnPosition;
    platform::IntRef baseHealth = platform::IntRef::Constant(100);
    platform::IntRef health = platform::IntRef::Constant(100);
    platform::FloatRef respawnDelay = platform::FloatRef::Constant(3.0f);
    platform::Signal<> OnRespawn;
    // The on-screen stick; found in the scene at the first frame when empty.
    platform::Ref<platform::FloatingJoystick> joystick;

    // A coin handed to the player: it flies onto the landing stack and becomes count on landing.
    void AddGold(stacks::StackItem* item) override;
    // Landing reaction of the gold stack: one more gold, and the coin is gone.
    void OnGoldAdded(stacks::StackItem& item);
    // One coin made from the count, as a child of the character; null when there is no gold.
    stacks::StackItem* TakeGold();

    glm::vec3 Direction() const override { return _direction; }
    void SetDirection(glm::vec3 direction) override;
    void ClearDirection() override;
    void StartListen() override;
    void StopListen() override;
    bool IsListening() const { return _listenInput; }

    // Death notification of the character's fighter: stops it and schedules the respawn.
    void OnDeath();
    void Respawn();

    void Start() override;
    void Update() override;

  private:
    void Spawn();
    platform::Routine RespawnProgress(float delay);

    core::StackData _goldStackData;  // unsaved: coins in flight are lost with the run
    glm::vec3 _direction{0.0f};
    bool _isFirstTimeClick = false;
    bool _listenInput = false;
    platform::Subscription _goldLanded;
    platform::RoutineHandle _respawn;
};

}  // namespace driftwood::characters
