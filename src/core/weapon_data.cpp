// WeaponData: its saved JSON form.
#include "core/weapon_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

void to_json(platform::Json& json, const WeaponData& weapon) {
    json = platform::Json::object();
    // Only the number is written, so SwordShield goes out as 2; renumbering WeaponType would
    // change what existing saves mean.
    json["type"] = static_cast<int>(weapon.type);
}

void from_json(const platform::Json& json, WeaponData& weapon) {
    platform::ReadMember(json, "type", weapon.type);
}

}  // namespace driftwood::core
