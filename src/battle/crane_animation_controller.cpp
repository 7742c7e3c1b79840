// Crane animation hooks.
#include "battle/crane_animation_controller.hpp"

#include "platform/objects/game_object.hpp"

namespace driftwood::battle {

// Switches the prop on and off for the animation; without a prop, both hooks do nothing.
void CraneAnimationController::EnableProp() {
    if (metalObjectProp) metalObjectProp->SetActive(true);
}

void CraneAnimationController::DisableProp() {
    if (metalObjectProp) metalObjectProp->SetActive(false);
}

}  // namespace driftwood::battle
