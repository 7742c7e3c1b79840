// Unlock sparkles over a slot.
#include "battle/particle_controller.hpp"

#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::battle {

// Puts the unlock effect above a raft slot. PlayUnlockParticle hands the slot id to a routine,
// which ends at once for an id outside the list or an empty slot, and otherwise creates the effect
// one unit above the slot.
void ParticleController::PlayUnlockParticle(int slotID) {
    StartRoutine(UnlockParticleProgress(slotID));
}

platform::Routine ParticleController::UnlockParticleProgress(int slotID) {
    if (slotID < 0 || slotID >= static_cast<int>(slots.size()) || !slots[static_cast<std::size_t>(slotID)])
        co_return;
    if (platform::GameObject* effect = engine().Instantiate(unlockParticle))
        effect->transform().SetPosition(slots[static_cast<std::size_t>(slotID)]->transform().Position() +
                                        glm::vec3(0.0f, 1.0f, 0.0f));
    co_await platform::NextFrame();
}

}  // namespace driftwood::battle
