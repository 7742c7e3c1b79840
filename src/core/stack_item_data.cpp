// StackItemData: its saved JSON form.
#include "core/stack_item_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

void to_json(platform::Json& json, const StackItemData& item) {
    // Saves hold hundreds of items: the three members go straight in, in one allocation, rather
    // than each through a look-up for a key that cannot be there yet.
    json = platform::Json::object();
    auto& members =
        static_cast<platform::Json::object_t::Container&>(json.get_ref<platform::Json::object_t&>());
    members.reserve(3);
    members.emplace_back("type", item.type);
    members.emplace_back("received", item.received);
    members.emplace_back("collectableFromGround", item.collectableFromGround);
}

void from_json(const platform::Json& json, StackItemData& item) {
    platform::ReadMember(json, "type", item.type);
    platform::ReadMember(json, "received", item.received);
    platform::ReadMember(json, "collectableFromGround", item.collectableFromGround);
}

}  // namespace driftwood::core
