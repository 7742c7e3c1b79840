// StackData: its saved JSON form.
#include "core/stack_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Saves and loads the stack's items through the shared record list helpers, which keep their order
// from first to last.
void to_json(platform::Json& json, const StackData& stack) {
    json = platform::Json::object();
    json["itemData"] = RecordListToJson(stack.itemData);
}

void from_json(const platform::Json& json, StackData& stack) {
    ReadRecordList(json, "itemData", stack.itemData);
}

}  // namespace driftwood::core
