// FactoryData: a resource factory; saved as {"slotID","key","stack","itemData"}. Also FactoryContainer.
#pragma once

#include <string>

#include "core/record_container.hpp"
#include "core/stack_data.hpp"
#include "core/stack_item_data.hpp"

namespace driftwood::core {

struct FactoryData {
    int slotID = 0;
    // The factory's unlock item key ("FishFactory", "WoodFactory", "MetalFactory"), also its template name.
    std::string key;
    // Produced items waiting at the factory.
    StackData stack;
    // Pattern of the produced item ("Fish", "Wood" or "Metal", not received).
    StackItemData itemData;
};

void to_json(platform::Json& json, const FactoryData& factory);
void from_json(const platform::Json& json, FactoryData& factory);

using FactoryContainer = RecordContainer<FactoryData>;

}  // namespace driftwood::core
