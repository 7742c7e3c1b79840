// WeaponData: a fighter's equipment; saved as {"type": <WeaponType number>}.
#pragma once

#include "core/weapon_type.hpp"
#include "platform/storage/json.hpp"

namespace driftwood::core {

struct WeaponData {
    WeaponType type = WeaponType::None;
};

inline void to_json(platform::Json& json, const WeaponData& weapon) {
    json = platform::Json::object();
    json["type"] = static_cast<int>(weapon.type);
}

inline void from_json(const platform::Json& json, WeaponData& weapon) {
    platform::ReadMember(json, "type", weapon.type);
}

}  // namespace driftwood::core
