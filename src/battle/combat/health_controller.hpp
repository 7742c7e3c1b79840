// HealthController: refills a fighter's health to its pool in one step once `recoverDelay` whole
// seconds have passed since the last change that left it below the pool. It does not look at
// death: reviving or removing dead fighters is their own controller's work.
//
// Contract: `health` must be a shared value (a constant never notifies); the component listens to
// its changes from Start on. Others find a fighter's health through this component (its transform
// is the point attacks aim at and health bars follow).
#pragma once

#include "platform/objects/component.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::battle {

class HealthController : public platform::Component {
  public:
    platform::IntRef health = platform::IntRef::Constant(100);
    platform::IntRef healthPool = platform::IntRef::Constant(100);
    platform::IntRef recoverDelay = platform::IntRef::Constant(3);

    void OnHealthChange(int healthValue);

    void Start() override;
    void Update() override;

  private:
    double _nextRecoverTime = 0.0;
    platform::Subscription _healthChanged;
};

}  // namespace driftwood::battle
