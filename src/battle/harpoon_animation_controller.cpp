// Harpoon animation hooks.
#include "battle/harpoon_animation_controller.hpp"

#include "platform/effects/particle_system.hpp"
#include "platform/objects/game_object.hpp"

namespace driftwood::battle {

// Each hook switches the log or starts the smoke directly and keeps no state of its own; a
// reference that isn't set makes its hook do nothing.
void HarpoonAnimationController::SetWoodActive() {
    if (woodPlaceholder) woodPlaceholder->SetActive(true);
}

void HarpoonAnimationController::SetWoodInactive() {
    if (woodPlaceholder) woodPlaceholder->SetActive(false);
}

void HarpoonAnimationController::PlayParticle() {
    if (smokeParticle) smokeParticle->Play();
}

}  // namespace driftwood::battle
