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

inline void to_json(platform::Json& json, const StoreData& store) {
    json = platform::Json::object();
    json["slotID"] = store.slotID;
    json["stack"] = store.stack;
    json["clients"] = RecordListToJson(store.clients);
}

inline void from_json(const platform::Json& json, StoreData& store) {
    platform::ReadMember(json, "slotID", store.slotID);
    platform::ReadMember(json, "stack", store.stack);
    ReadRecordList(json, "clients", store.clients);
}

using StoreContainer = RecordContainer<StoreData>;

}  // namespace driftwood::core
