// BattleTriggerData: the battle trigger pad; saved as {"slotID"}. Also BattleTriggerContainer.
#pragma once

#include "core/record_container.hpp"
#include "platform/storage/json.hpp"

namespace driftwood::core {

struct BattleTriggerData {
    int slotID = 0;
};

inline void to_json(platform::Json& json, const BattleTriggerData& trigger) {
    json = platform::Json::object();
    json["slotID"] = trigger.slotID;
}

inline void from_json(const platform::Json& json, BattleTriggerData& trigger) {
    platform::ReadMember(json, "slotID", trigger.slotID);
}

using BattleTriggerContainer = RecordContainer<BattleTriggerData>;

}  // namespace driftwood::core
