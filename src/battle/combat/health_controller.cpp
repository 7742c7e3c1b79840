// A fighter's health refill after a pause without damage.
#include "battle/combat/health_controller.hpp"

#include "platform/engine/engine.hpp"

namespace driftwood::battle {

// Each change that leaves health below the pool moves the refill deadline; with a delay of 3, a
// hit at 10 s allows the refill just after 13 s.
void HealthController::Start() {
    _healthChanged = health.OnChanged([this](const int& value) { OnHealthChange(value); });
}

void HealthController::OnHealthChange(int healthValue) {
    if (healthValue < healthPool.Value())
        _nextRecoverTime = engine().time().time + static_cast<double>(recoverDelay.Value());
}

void HealthController::Update() {
    // The refill leaves health equal to the pool, so its own notification doesn't move the
    // deadline.
    if (engine().time().time > _nextRecoverTime && health.Value() < healthPool.Value())
        health.Set(healthPool.Value());
}

}  // namespace driftwood::battle
