// UnlockPointData: a pay-to-unlock marker on a slot; saved as
// {"slotID","paidAmount","unlockGoldAmount","unlockItemKey","rewarded"}. Also UnlockPointContainer.
#pragma once

#include <string>

#include "core/record_container.hpp"
#include "platform/storage/json.hpp"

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

inline void to_json(platform::Json& json, const UnlockPointData& point) {
    json = platform::Json::object();
    json["slotID"] = point.slotID;
    json["paidAmount"] = point.paidAmount;
    json["unlockGoldAmount"] = point.unlockGoldAmount;
    json["unlockItemKey"] = point.unlockItemKey;
    json["rewarded"] = point.rewarded;
}

inline void from_json(const platform::Json& json, UnlockPointData& point) {
    platform::ReadMember(json, "slotID", point.slotID);
    platform::ReadMember(json, "paidAmount", point.paidAmount);
    platform::ReadMember(json, "unlockGoldAmount", point.unlockGoldAmount);
    platform::ReadMember(json, "unlockItemKey", point.unlockItemKey);
    platform::ReadMember(json, "rewarded", point.rewarded);
}

// Unlock points placed and not yet unlocked.
using UnlockPointContainer = RecordContainer<UnlockPointData>;

}  // namespace driftwood::core
