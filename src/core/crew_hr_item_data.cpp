// CrewHRItemData: its saved JSON form.
#include "core/crew_hr_item_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Converts a waiting candidate to and from a JSON object holding just the gold still owed, so a
// part payment survives a restart.
void to_json(platform::Json& json, const CrewHRItemData& candidate) {
    json = platform::Json::object();
    json["payment"] = candidate.payment;
}

void from_json(const platform::Json& json, CrewHRItemData& candidate) {
    platform::ReadMember(json, "payment", candidate.payment);
}

}  // namespace driftwood::core
