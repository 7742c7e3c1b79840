// ProductLevelData: what the clients of one client level order and pay; ProductLevelDataList:
// one entry per level, indexed from 0. Designer data (content/economy.json), read-only at run time.
#pragma once

#include <vector>

#include "economy/product_limit_data.hpp"
#include "platform/content/content_field.hpp"
#include "platform/signals/designer_list.hpp"

namespace driftwood::economy {

struct ProductLevelData {
    // Gold coins paid, drawn from this range (both ends included).
    int minPaymentAmount = 0;
    int maxPaymentAmount = 0;
    // The order lines, in the order they are drawn and shown.
    std::vector<ProductLimitData> data;

    // The most items an order of this level can ask for: what the ship's basket must hold.
    int LargestOrder() const {
        int sum = 0;
        for (const ProductLimitData& line : data) sum += line.maxAmount;
        return sum;
    }
};

inline void to_json(platform::Json& json, const ProductLevelData& level) {
    json = platform::Json::object();
    json["minPaymentAmount"] = level.minPaymentAmount;
    json["maxPaymentAmount"] = level.maxPaymentAmount;
    json["data"] = level.data;
}

inline void from_json(const platform::Json& json, ProductLevelData& level) {
    platform::RequireField(json, "minPaymentAmount", level.minPaymentAmount);
    platform::RequireField(json, "maxPaymentAmount", level.maxPaymentAmount);
    platform::RequireField(json, "data", level.data);
}

using ProductLevelDataList = platform::DesignerList<ProductLevelData>;

}  // namespace driftwood::economy
