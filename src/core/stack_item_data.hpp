// StackItemData: one item in a stack, saved as {"type","received","collectableFromGround"}.
#pragma once

#include <string>

#include "platform/storage/json.hpp"

namespace driftwood::core {

struct StackItemData {
    // One of ItemTypes.
    std::string type;
    // Arrived at its place in a stack; cleared when released from one.
    bool received = false;
    // Lies loose; a ground collector of the same type may pick it up.
    bool collectableFromGround = false;
};

inline void to_json(platform::Json& json, const StackItemData& item) {
    json = platform::Json::object();
    json["type"] = item.type;
    json["received"] = item.received;
    json["collectableFromGround"] = item.collectableFromGround;
}

inline void from_json(const platform::Json& json, StackItemData& item) {
    platform::ReadMember(json, "type", item.type);
    platform::ReadMember(json, "received", item.received);
    platform::ReadMember(json, "collectableFromGround", item.collectableFromGround);
}

}  // namespace driftwood::core
