// The carrier part of a crew character.
#include "characters/crew_controller.hpp"

#include "characters/i_input.hpp"
#include "characters/weapon_holder.hpp"
#include "core/crew_data.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/plane_shape.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::characters {

using namespace platform;

// Binds a character to its saved record and answers for it: its input, its weapon, goods taken
// from its bag and whether it stands on the raft. Init comes first, since it hands parts of the
// record to the bag and the weapon and makes this component the record's view. Later trigger
// events keep the raft flag, checked against the character's own solid colliders.
void CrewController::Init(core::CrewData& record, bool isOwner) {
    data = &record;
    record.view = this;
    _isOwner = isOwner;
    // Dropping the cached input makes the call below search again, so a repeated Init picks up the
    // input present now.
    _input.Reset();
    Input();
    if (stacks::StackController* bag = bagStack.Get()) bag->Init(record.bagStackData);
    if (!weaponController) {
        for (Component* c : gameObject().GetComponentsInChildren<Component>(true))
            if (dynamic_cast<WeaponHolder*>(c)) {
                weaponController = c;
                break;
            }
    }
    if (WeaponHolder* weapon = Weapon())
        weapon->Init(record.weapon, kSwordTemplate, kShieldTemplate, kHelmetTemplate);
}

IInput* CrewController::Input() const {
    if (!_input) _input = dynamic_cast<Component*>(GetComponent<IInput>());
    return dynamic_cast<IInput*>(_input.Get());
}

WeaponHolder* CrewController::Weapon() const {
    return dynamic_cast<WeaponHolder*>(weaponController.Get());
}

stacks::StackItem* CrewController::TakeItem(std::string_view type) {
    stacks::StackController* bag = bagStack.Get();
    return bag ? bag->TakeLastItem(type) : nullptr;
}

bool CrewController::BodyTouches(const Collider& volume, bool entering) const {
    PlaneShape area;
    // With no shape to test, the event decides: an enter returns true and sets the flag, an exit
    // returns false and clears it.
    if (!volume.WorldShape(area)) return entering;
    bool hasBody = false;
    for (Collider* own : gameObject().GetComponents<Collider>()) {
        PlaneShape body;
        if (own->isTrigger || !own->WorldShape(body)) continue;
        hasBody = true;
        if (Overlaps(body, area)) return true;
    }
    // Without a solid body of its own the character is wherever its colliders report.
    return hasBody ? false : entering;
}

void CrewController::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(kRaftSpaceTag) && BodyTouches(other, true)) _isOnRaft = true;
}

void CrewController::OnTriggerExit(Collider& other) {
    // The flag clears only once no solid collider overlaps: with two, one leaving while the other
    // still touches changes nothing.
    if (other.CompareTag(kRaftSpaceTag) && !BodyTouches(other, false)) _isOnRaft = false;
}

}  // namespace driftwood::characters
