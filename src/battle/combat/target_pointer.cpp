// The target marker.
#include "battle/combat/target_pointer.hpp"

#include "battle/combat/attack_controller.hpp"
#include "platform/objects/game_object.hpp"

namespace driftwood::battle {

// Polls the attack loop on every update instead of subscribing to it; with no loop or no target
// the marker is hidden and this object stays where it last was.
void TargetPointer::Update() {
    AttackController* attack = attackController.Get();
    platform::Transform* target = attack ? attack->Target() : nullptr;
    platform::GameObject* marker = pointer.Get();
    if (!target) {
        if (marker) marker->SetActive(false);
        return;
    }
    if (marker) marker->SetActive(true);
    transform().SetPosition(target->Position());
}

}  // namespace driftwood::battle
