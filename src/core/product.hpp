// Product: one line of a client order or of a recipe; saved as {"type","amount"}.
#pragma once

#include <string>

#include "platform/storage/json.hpp"

namespace driftwood::core {

struct Product {
    // One of ItemTypes.
    std::string type;
    // Count still wanted; goes down as items are delivered.
    int amount = 0;
};

inline void to_json(platform::Json& json, const Product& product) {
    json = platform::Json::object();
    json["type"] = product.type;
    json["amount"] = product.amount;
}

inline void from_json(const platform::Json& json, Product& product) {
    platform::ReadMember(json, "type", product.type);
    platform::ReadMember(json, "amount", product.amount);
}

}  // namespace driftwood::core
