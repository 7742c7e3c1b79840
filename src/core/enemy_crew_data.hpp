// EnemyCrewData: one enemy crew member; saved as {"weapon"}.
#pragma once

#include "core/weapon_data.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::battle {
class EnemyCrewController;
}

namespace driftwood::core {

struct EnemyCrewData {
    WeaponData weapon;
    // The live enemy built for this record; set by its Init, never saved.
    platform::Ref<battle::EnemyCrewController> view;
};

void to_json(platform::Json& json, const EnemyCrewData& enemy);
void from_json(const platform::Json& json, EnemyCrewData& enemy);

}  // namespace driftwood::core
