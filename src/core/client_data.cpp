// ClientData: its saved JSON form.
#include "core/client_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::core {

// Converts a queued client ship to and from a JSON object with its goods and order nested inside;
// the live ship in view is not written, so a loaded record has none until one is built from it.
void to_json(platform::Json& json, const ClientData& client) {
    json = platform::Json::object();
    json["paymentGold"] = client.paymentGold;
    json["stack"] = client.stack;
    json["orderList"] = RecordListToJson(client.orderList);
}

void from_json(const platform::Json& json, ClientData& client) {
    platform::ReadMember(json, "paymentGold", client.paymentGold);
    platform::ReadMember(json, "stack", client.stack);
    ReadRecordList(json, "orderList", client.orderList);
}

}  // namespace driftwood::core
