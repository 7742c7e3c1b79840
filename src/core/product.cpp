// Product: its saved JSON form.
#include "core/product.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Writes a product as an object with its type and amount, and reads the same two members back into
// an existing product.
void to_json(platform::Json& json, const Product& product) {
    json = platform::Json::object();
    json["type"] = product.type;
    json["amount"] = product.amount;
}

void from_json(const platform::Json& json, Product& product) {
    platform::ReadMember(json, "type", product.type);
    platform::ReadMember(json, "amount", product.amount);
}

}  // namespace driftwood::core
