// ProductLimitData: one order line a client of some level may draw: a good and the range of
// its amount. Designer data (content/economy.json), read-only at run time.
#pragma once

#include <string>

#include "platform/content/content_field.hpp"

namespace driftwood::economy {

struct ProductLimitData {
    // The item type ordered ("Fish", "Wood", "Metal").
    std::string type;
    // Smallest amount drawn; 0 is allowed and makes the line done from the start.
    int minAmount = 0;
    // Largest amount drawn, inclusive.
    int maxAmount = 0;
};

inline void to_json(platform::Json& json, const ProductLimitData& limit) {
    json = platform::Json::object();
    json["type"] = limit.type;
    json["minAmount"] = limit.minAmount;
    json["maxAmount"] = limit.maxAmount;
}

// Every member is required: a line without its range is a designer slip worth naming.
inline void from_json(const platform::Json& json, ProductLimitData& limit) {
    platform::RequireField(json, "type", limit.type);
    platform::RequireField(json, "minAmount", limit.minAmount);
    platform::RequireField(json, "maxAmount", limit.maxAmount);
}

}  // namespace driftwood::economy
