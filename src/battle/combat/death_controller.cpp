// A fighter's death notification.
#include "battle/combat/death_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/objects/game_object.hpp"

namespace driftwood::battle {

// Start subscribes to health, and a change that leaves it at 0 or below sets the animator flag,
// then raises OnDeath.
void DeathController::Start() {
    _healthChanged = health.OnChanged([this](const int& value) { OnHealthChange(value); });
}

void DeathController::Wire(std::function<void(platform::GameObject*)> listener) {
    _wired.push_back(OnDeath.Connect(std::move(listener)));
}

void DeathController::OnHealthChange(int healthValue) {
    // No earlier death is remembered: going from 0 to -5 notifies again, so listeners must
    // tolerate repeats.
    if (healthValue > 0) return;
    if (platform::Animator* a = animator.Get()) a->SetBool("dead", true);
    OnDeath.Raise(&gameObject());
}

}  // namespace driftwood::battle
