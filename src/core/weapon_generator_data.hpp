// WeaponGeneratorData: a weapon workshop; saved as
// {"slotID","level","unlockGoldAmount","generatedItemStack","receivedItemStacks"}.
// Also WeaponGeneratorContainer.
#pragma once

#include "core/record_container.hpp"
#include "core/record_list.hpp"
#include "core/stack_data.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::economy {
class WeaponGenerator;
}

namespace driftwood::core {

struct WeaponGeneratorData {
    int slotID = 0;
    // Current recipe level, from 0.
    int level = 0;
    // Gold still to pay for the next level.
    int unlockGoldAmount = 0;
    // Produced weapon boxes.
    StackData generatedItemStack;
    // One stack per recipe ingredient slot, in slot order.
    RecordList<StackData> receivedItemStacks;
    // The live workshop built for this record; set by its Init, never saved.
    platform::Ref<economy::WeaponGenerator> view;
};

inline void to_json(platform::Json& json, const WeaponGeneratorData& workshop) {
    json = platform::Json::object();
    json["slotID"] = workshop.slotID;
    json["level"] = workshop.level;
    json["unlockGoldAmount"] = workshop.unlockGoldAmount;
    json["generatedItemStack"] = workshop.generatedItemStack;
    json["receivedItemStacks"] = RecordListToJson(workshop.receivedItemStacks);
}

inline void from_json(const platform::Json& json, WeaponGeneratorData& workshop) {
    platform::ReadMember(json, "slotID", workshop.slotID);
    platform::ReadMember(json, "level", workshop.level);
    platform::ReadMember(json, "unlockGoldAmount", workshop.unlockGoldAmount);
    platform::ReadMember(json, "generatedItemStack", workshop.generatedItemStack);
    ReadRecordList(json, "receivedItemStacks", workshop.receivedItemStacks);
}

using WeaponGeneratorContainer = RecordContainer<WeaponGeneratorData>;

}  // namespace driftwood::core
