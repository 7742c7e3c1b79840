// ClientData: a client ship queued at a store; saved as {"paymentGold","stack","orderList"}.
#pragma once

#include "core/product.hpp"
#include "core/record_list.hpp"
#include "core/stack_data.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::economy {
class ClientController;
}

namespace driftwood::core {

struct ClientData {
    // Gold coins paid when the order is complete.
    int paymentGold = 0;
    // Goods received so far.
    StackData stack;
    RecordList<Product> orderList;
    // The live ship built for this record; set by its Init, never saved.
    platform::Ref<economy::ClientController> view;
};

void to_json(platform::Json& json, const ClientData& client);
void from_json(const platform::Json& json, ClientData& client);

}  // namespace driftwood::core
