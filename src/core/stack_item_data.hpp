// StackItemData: one item in a stack, saved as {"type","received","collectableFromGround"}.
#pragma once

#include <string>

#include "platform/storage/json_fwd.hpp"

namespace driftwood::core {

struct StackItemData {
    // One of ItemTypes.
    std::string type;
    // Arrived at its place in a stack; cleared when released from one.
    bool received = false;
    // Lies loose; a ground collector of the same type may pick it up.
    bool collectableFromGround = false;
};

void to_json(platform::Json& json, const StackItemData& item);
void from_json(const platform::Json& json, StackItemData& item);

}  // namespace driftwood::core
