// StackItemData: its saved JSON form.
#include "core/stack_item_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

void to_json(platform::Json& json, const StackItemData& item) {
    json = platform::Json::object();
    json["type"] = item.type;
    json["received"] = item.received;
    json["collectableFromGround"] = item.collectableFromGround;
}

void from_json(const platform::Json& json, StackItemData& item) {
    platform::ReadMember(json, "type", item.type);
    platform::ReadMember(json, "received", item.received);
    platform::ReadMember(json, "collectableFromGround", item.collectableFromGround);
}

}  // namespace driftwood::core
