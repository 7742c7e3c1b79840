// Equipment templates: the crew's "Sword", "Shield" and "Helmet" and the enemies' "EnemyShield"
// and "EnemyHelmet", each a model built to read at phone size on a sailor; and AddWeaponController,
// which gives a sailor template its attachment points and equipment wired to its values.
#pragma once

#include "platform/signals/shared_values.hpp"

namespace driftwood::platform {
class GameObject;
class Resources;
}  // namespace driftwood::platform
namespace driftwood::economy {
class WeaponController;
}

namespace driftwood::scenes {

struct EquipmentTemplateNames {
    static constexpr const char* Sword = "Sword";
    static constexpr const char* Shield = "Shield";
    static constexpr const char* Helmet = "Helmet";
    static constexpr const char* EnemyShield = "EnemyShield";
    static constexpr const char* EnemyHelmet = "EnemyHelmet";
};

// Names of the designer lists of the upgrade bonuses and of the level counters they follow.
struct EquipmentValueNames {
    static constexpr const char* SwordUpgradeList = "swordUpgradeList";
    static constexpr const char* ShieldUpgradeList = "shieldUpgradeList";
    static constexpr const char* HelmetUpgradeList = "helmetUpgradeList";
    static constexpr const char* SwordUpgradeLevel = "swordUpgradeLevel";
    static constexpr const char* ShieldUpgradeLevel = "shieldUpgradeLevel";
    static constexpr const char* HelmetUpgradeLevel = "helmetUpgradeLevel";
    static constexpr const char* WorkshopDamageBonusList = "workshopDamageBonusList";
    static constexpr const char* WorkshopHealthBonusList = "workshopHealthBonusList";
    // The enemies' own bonuses, one row per chapter (content/battle.json).
    static constexpr const char* EnemySwordUpgradeList = "enemySwordUpgradeList";
    static constexpr const char* EnemyShieldUpgradeList = "enemyShieldUpgradeList";
    static constexpr const char* EnemyHelmetUpgradeList = "enemyHelmetUpgradeList";
};

// Mounts under the sailor's `model` (right hand, left forearm, head) and the equipment writing
// the fighter's damage, health pool and health; bonuses follow the run's upgrade levels.
economy::WeaponController& AddWeaponController(platform::GameObject& root, platform::GameObject& model,
                                               int baseDamage, int baseHealth, platform::SharedInt& damage,
                                               platform::SharedInt& healthPool, platform::SharedInt& health);
// The raft's own fighters (the player, hired crew): their gear is tempered by the workshop's level.
void TemperWithWorkshop(economy::WeaponController& weapon);

// The same for an enemy fighter: its bonuses come from the enemies' own tables, never from the
// player's upgrade levels; the row is set by the enemy once it knows its chapter.
economy::WeaponController& AddEnemyWeaponController(platform::GameObject& root, platform::GameObject& model,
                                                    int baseDamage, int baseHealth,
                                                    platform::SharedInt& damage,
                                                    platform::SharedInt& healthPool,
                                                    platform::SharedInt& health);

void RegisterEquipmentTemplates(platform::Resources& resources);

}  // namespace driftwood::scenes
