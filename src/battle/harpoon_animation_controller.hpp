// HarpoonAnimationController: hooks the wood factory's harpoon animation calls: the log on the
// harpoon appears and disappears, and the smoke puffs as it fires.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class ParticleSystem;
}

namespace driftwood::battle {

class HarpoonAnimationController : public platform::Component {
  public:
    platform::Ref<platform::GameObject> woodPlaceholder;
    platform::Ref<platform::ParticleSystem> smokeParticle;

    void SetWoodActive();
    void SetWoodInactive();
    void PlayParticle();
};

}  // namespace driftwood::battle
