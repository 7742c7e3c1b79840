// HealthBarView: what the world builder needs of the floating health bar it creates for a hired
// bot crew member ("HealthBar" template), without knowing the combat components.
//
// Follow(fighter) is called once, right after both objects exist and before the bot's Init. The bar
// finds the fighter's health component among the fighter's children and the death component beside
// it, takes the health value and health pool, sets its position follower's target to the health
// component's transform, and listens to the death notification with its OnDeath.
#pragma once

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::core {

class HealthBarView {
  public:
    virtual ~HealthBarView() = default;
    virtual void Follow(platform::GameObject& fighter) = 0;
};

}  // namespace driftwood::core
