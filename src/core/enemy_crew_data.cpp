// EnemyCrewData: its saved JSON form.
#include "core/enemy_crew_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Writes the weapon into a fresh JSON object and reads it back under the same key; the view
// reference takes no part in either direction.
void to_json(platform::Json& json, const EnemyCrewData& enemy) {
    json = platform::Json::object();
    json["weapon"] = enemy.weapon;
}

void from_json(const platform::Json& json, EnemyCrewData& enemy) {
    platform::ReadMember(json, "weapon", enemy.weapon);
}

}  // namespace driftwood::core
