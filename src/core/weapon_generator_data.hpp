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

void to_json(platform::Json& json, const WeaponGeneratorData& workshop);
void from_json(const platform::Json& json, WeaponGeneratorData& workshop);

using WeaponGeneratorContainer = RecordContainer<WeaponGeneratorData>;

}  // namespace driftwood::core
