// UnlockPointData: a pay-to-unlock marker on a slot; saved as
// {"slotID","paidAmount","unlockGoldAmount","unlockItemKey","rewarded"}. Also UnlockPointContainer.
#pragma once

#include <string>

#include "core/record_container.hpp"
#include "platform/storage/json_fwd.hpp"

namespace driftwood::core {

struct UnlockPointData {
    // The slot the marker stands on, where the unlocked thing is built.
    int slotID = 0;
    // Gold paid so far; the point is unlocked when it equals unlockGoldAmount.
    int paidAmount = 0;
    // Price in gold.
    int unlockGoldAmount = 0;
    // One of UnlockItemKeys: what is built once paid.
    std::string unlockItemKey;
    // Unlocked by watching a rewarded advertisement instead of paying gold.
    bool rewarded = false;
};

void to_json(platform::Json& json, const UnlockPointData& point);
void from_json(const platform::Json& json, UnlockPointData& point);

// Unlock points placed and not yet unlocked.
using UnlockPointContainer = RecordContainer<UnlockPointData>;

}  // namespace driftwood::core
