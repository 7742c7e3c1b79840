// Product: one line of a client order or of a recipe; saved as {"type","amount"}.
#pragma once

#include <string>

#include "platform/storage/json_fwd.hpp"

namespace driftwood::core {

struct Product {
    // One of ItemTypes.
    std::string type;
    // Count still wanted; goes down as items are delivered.
    int amount = 0;
};

void to_json(platform::Json& json, const Product& product);
void from_json(const platform::Json& json, Product& product);

}  // namespace driftwood::core
