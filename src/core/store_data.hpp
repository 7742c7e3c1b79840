// StoreData: a store counter; saved as {"slotID","stack","clients"}. Also StoreContainer.
#pragma once

#include "core/client_data.hpp"
#include "core/record_container.hpp"
#include "core/record_list.hpp"
#include "core/stack_data.hpp"

namespace driftwood::core {

struct StoreData {
    int slotID = 0;
    // The payment stack: gold coins waiting on the counter.
    StackData stack;
    // The queue, first client first.
    RecordList<ClientData> clients;
};

void to_json(platform::Json& json, const StoreData& store);
void from_json(const platform::Json& json, StoreData& store);

using StoreContainer = RecordContainer<StoreData>;

}  // namespace driftwood::core
