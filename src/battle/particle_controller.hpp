// ParticleController: the burst of sparkles over a raft slot when its building unlocks.
#pragma once
#include <string>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Routine;
}  // namespace driftwood::platform

namespace driftwood::battle {

class ParticleController : public platform::Component {
  public:
    // Template of the effect; it removes itself when done.
    std::string unlockParticle;
    // The raft slots, indexed by slot id (the scene root's list).
    std::vector<platform::Ref<platform::GameObject>> slots;

    void PlayUnlockParticle(int slotID);

  private:
    platform::Routine UnlockParticleProgress(int slotID);
};

}  // namespace driftwood::battle
