// CrewData: its saved JSON form.
#include "core/crew_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Converts a character's weapon and carried stack to and from one JSON object, leaving the nested
// members to their own conversions and the live character out.
void to_json(platform::Json& json, const CrewData& crew) {
    json = platform::Json::object();
    json["weapon"] = crew.weapon;
    json["bagStackData"] = crew.bagStackData;
}

void from_json(const platform::Json& json, CrewData& crew) {
    platform::ReadMember(json, "weapon", crew.weapon);
    platform::ReadMember(json, "bagStackData", crew.bagStackData);
}

}  // namespace driftwood::core
