// StackData: the contents of one item stack, first item at index 0; saved as {"itemData":[...]}.
#pragma once

#include "core/record_list.hpp"
#include "core/stack_item_data.hpp"

namespace driftwood::core {

struct StackData {
    RecordList<StackItemData> itemData;
};

void to_json(platform::Json& json, const StackData& stack);
void from_json(const platform::Json& json, StackData& stack);

}  // namespace driftwood::core
