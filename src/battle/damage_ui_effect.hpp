// DamageUIEffect: a red screen overlay that flashes when the watched health (the player's) drops.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class CanvasGroup;
}

namespace driftwood::battle {

class DamageUIEffect : public platform::Component {
  public:
    platform::IntRef health;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void Start() override;

  private:
    platform::Subscription _healthChanged;
    platform::Tween _fade;
};

}  // namespace driftwood::battle
