// FactoryData: its saved JSON form.
#include "core/factory_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Moves the four fields of a factory into a fresh JSON object and back under matching keys, so a
// key renamed in one function must be renamed in the other, while existing saves still carry the
// old one.
void to_json(platform::Json& json, const FactoryData& factory) {
    json = platform::Json::object();
    json["slotID"] = factory.slotID;
    json["key"] = factory.key;
    json["stack"] = factory.stack;
    json["itemData"] = factory.itemData;
}

void from_json(const platform::Json& json, FactoryData& factory) {
    platform::ReadMember(json, "slotID", factory.slotID);
    platform::ReadMember(json, "key", factory.key);
    platform::ReadMember(json, "stack", factory.stack);
    platform::ReadMember(json, "itemData", factory.itemData);
}

}  // namespace driftwood::core
