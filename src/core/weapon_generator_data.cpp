// WeaponGeneratorData: its saved JSON form.
#include "core/weapon_generator_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// The key strings must match those in from_json below, or a saved value would not find its way
// back into its field.
void to_json(platform::Json& json, const WeaponGeneratorData& workshop) {
    json = platform::Json::object();
    json["slotID"] = workshop.slotID;
    json["level"] = workshop.level;
    json["unlockGoldAmount"] = workshop.unlockGoldAmount;
    json["generatedItemStack"] = workshop.generatedItemStack;
    json["receivedItemStacks"] = RecordListToJson(workshop.receivedItemStacks);
}

// Fills only the five saved fields. view is left as it was, so a freshly loaded record has no live
// workshop until one is built for it.
void from_json(const platform::Json& json, WeaponGeneratorData& workshop) {
    platform::ReadMember(json, "slotID", workshop.slotID);
    platform::ReadMember(json, "level", workshop.level);
    platform::ReadMember(json, "unlockGoldAmount", workshop.unlockGoldAmount);
    platform::ReadMember(json, "generatedItemStack", workshop.generatedItemStack);
    ReadRecordList(json, "receivedItemStacks", workshop.receivedItemStacks);
}

}  // namespace driftwood::core
