// FreeStackController: a pile of coins anyone may pick up (the gold on the deck, an enemy's
// treasure). While the player stands in its volume it hands the coins over one by one: a
// coin every other frame while two or more are left, then a second's pause after the last.
#pragma once
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "stacks/gold_receiver.hpp"

namespace driftwood::platform {
class Routine;
}  // namespace driftwood::platform

namespace driftwood::stacks {

class StackController;

class FreeStackController : public platform::Component {
  public:
    // Bound to its record by the owner of the pile (the scene root, an enemy raft).
    platform::Ref<StackController> stack;

    GoldReceiver* Owner() const;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    platform::Routine FreeStackProgress();

    platform::Ref<GoldReceiver> _owner;
};

}  // namespace driftwood::stacks
