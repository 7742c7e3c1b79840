// StoreSettings: the designer values of the store and its client ships, read from
// content/economy.json ("store" and "client"). Without content (tests) the built-in values
// below come back, with a small order table of three levels.
//
// Reading checks what the game needs of them and records a content error naming the field when
// it does not hold: every order line names a good a factory makes, its range is sound, no good
// appears twice in one level, the basket holds the largest order of any level, and the payment
// stack's flight (the "storePayment" stack profile) lasts at most the payment's 0.4 s.
#pragma once

#include <vector>

#include "economy/product_level_data.hpp"

namespace driftwood::platform {
class Content;
}

namespace driftwood::economy {

struct StoreSettings {
    // Seconds between two new clients while the queue has room.
    float spawnInterval = 3.0f;
    // Seconds over which the counter's gold is handed to the player.
    float itemTransportDuration = 0.6f;
    // Ships in the queue, their spacing at sea, and the coins the counter holds.
    int queueLength = 3;
    float queueSpacing = 1.6f;
    // Seconds a new ship takes from the spawn point to its place.
    float queueSailSeconds = 2.5f;
    int paymentLimit = 40;
    // Ship: what the basket holds, and its sinking (a whole order sinks it 0.44 - sinkLimit).
    int basketLimit = 20;
    float sinkLimit = 0.2f;
    float sinkDuration = 0.2f;
    // One entry per client level, from 0.
    std::vector<ProductLevelData> orderLevels = DefaultOrderLevels();

    static StoreSettings Read(platform::Content* content);
    static std::vector<ProductLevelData> DefaultOrderLevels();
};

}  // namespace driftwood::economy
