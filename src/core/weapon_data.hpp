// WeaponData: a fighter's equipment; saved as {"type": <WeaponType number>}.
#pragma once

#include "core/weapon_type.hpp"
#include "platform/storage/json_fwd.hpp"

namespace driftwood::core {

struct WeaponData {
    WeaponType type = WeaponType::None;
};

void to_json(platform::Json& json, const WeaponData& weapon);
void from_json(const platform::Json& json, WeaponData& weapon);

}  // namespace driftwood::core
