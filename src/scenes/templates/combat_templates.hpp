// Combat templates: the floating health bar ("HealthBar"), the struck-fighter spark ("HitSpark")
// and the target marker ("TargetPointer"); and AddCombatBody, which gives a fighter template its
// health, death and attack components wired to the fighter's values.
#pragma once

#include <glm/glm.hpp>

#include "battle/combat/combat_settings.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::platform {
class Animator;
class GameObject;
class Resources;
}  // namespace driftwood::platform
namespace driftwood::characters {
class MovementController;
}
namespace driftwood::battle {
class AttackController;
class DeathController;
class HealthController;
}  // namespace driftwood::battle

namespace driftwood::scenes {

struct CombatTemplateNames {
    static constexpr const char* HealthBar = "HealthBar";
    static constexpr const char* HitSpark = "HitSpark";
    static constexpr const char* TargetPointer = "TargetPointer";
};

struct CombatBody {
    battle::HealthController* health = nullptr;
    battle::DeathController* death = nullptr;
    battle::AttackController* attack = nullptr;
};

// The fighter's values are shared ints that outlive its components (run-wide, or on the fighter).
// The death notification stops the attack loop; the fighter's own reaction is wired by the caller.
CombatBody AddCombatBody(platform::GameObject& root, const battle::CombatSettings& settings,
                         platform::SharedInt& health, platform::SharedInt& healthPool,
                         platform::SharedInt& damage, platform::Animator* animator,
                         characters::MovementController* movement);

// Colours of the bar's front fill: ours and theirs.
inline constexpr glm::vec4 kCrewBarColour{0.3f, 0.85f, 0.3f, 1.0f};
inline constexpr glm::vec4 kEnemyBarColour{0.9f, 0.22f, 0.18f, 1.0f};

void RegisterCombatTemplates(platform::Resources& resources);

}  // namespace driftwood::scenes
