// UnlockPointData: its saved JSON form.
#include "core/unlock_point_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Saves and loads an unlock point, each member under its field name.
void to_json(platform::Json& json, const UnlockPointData& point) {
    json = platform::Json::object();
    json["slotID"] = point.slotID;
    json["paidAmount"] = point.paidAmount;
    // Price and key are saved with the progress, so a loaded point carries its own terms: 30 paid
    // of 100 comes back as both numbers.
    json["unlockGoldAmount"] = point.unlockGoldAmount;
    json["unlockItemKey"] = point.unlockItemKey;
    json["rewarded"] = point.rewarded;
}

void from_json(const platform::Json& json, UnlockPointData& point) {
    platform::ReadMember(json, "slotID", point.slotID);
    platform::ReadMember(json, "paidAmount", point.paidAmount);
    platform::ReadMember(json, "unlockGoldAmount", point.unlockGoldAmount);
    platform::ReadMember(json, "unlockItemKey", point.unlockItemKey);
    platform::ReadMember(json, "rewarded", point.rewarded);
}

}  // namespace driftwood::core
