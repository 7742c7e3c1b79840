// BattleTriggerData: the battle trigger pad; saved as {"slotID"}. Also BattleTriggerContainer.
#pragma once

#include "core/record_container.hpp"
#include "platform/storage/json_fwd.hpp"

namespace driftwood::core {

struct BattleTriggerData {
    int slotID = 0;
};

void to_json(platform::Json& json, const BattleTriggerData& trigger);
void from_json(const platform::Json& json, BattleTriggerData& trigger);

using BattleTriggerContainer = RecordContainer<BattleTriggerData>;

}  // namespace driftwood::core
