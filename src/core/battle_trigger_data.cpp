// BattleTriggerData: its saved JSON form.
#include "core/battle_trigger_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Writes and reads the pad's slot id under one key, which must stay the same in both functions for
// saves to load.
void to_json(platform::Json& json, const BattleTriggerData& trigger) {
    json = platform::Json::object();
    json["slotID"] = trigger.slotID;
}

void from_json(const platform::Json& json, BattleTriggerData& trigger) {
    platform::ReadMember(json, "slotID", trigger.slotID);
}

}  // namespace driftwood::core
