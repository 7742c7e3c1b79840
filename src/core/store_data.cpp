// StoreData: its saved JSON form.
#include "core/store_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Saves and loads a store counter; the stack is written by its own to_json, so its items sit one
// level down, under "stack".
void to_json(platform::Json& json, const StoreData& store) {
    json = platform::Json::object();
    json["slotID"] = store.slotID;
    json["stack"] = store.stack;
    json["clients"] = RecordListToJson(store.clients);
}

void from_json(const platform::Json& json, StoreData& store) {
    platform::ReadMember(json, "slotID", store.slotID);
    platform::ReadMember(json, "stack", store.stack);
    // A successful read replaces the whole queue with new records.
    ReadRecordList(json, "clients", store.clients);
}

}  // namespace driftwood::core
