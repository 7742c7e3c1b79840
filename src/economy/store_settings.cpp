// Reading and checking the store's designer values.
#include "economy/store_settings.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "core/item_types.hpp"
#include "economy/client_controller.hpp"
#include "platform/content/content.hpp"
#include "stacks/stack_settings.hpp"

namespace driftwood::economy {

namespace {

constexpr const char* kFile = "economy";
constexpr const char* kLevelsPath = "store.orderLevels";
constexpr float ClientSinkDepth = ClientController::kFullSinkDepth;

bool IsGood(const std::string& type) {
    return type == core::ItemTypes::Fish || type == core::ItemTypes::Wood || type == core::ItemTypes::Metal;
}

// One message per slip; the level stays in the table (its lines are still drawn) so that level
// indexes keep meaning what the tutorial expects.
void CheckLevels(platform::Content& content, const std::vector<ProductLevelData>& levels, int basketLimit) {
    if (levels.empty()) content.Error(kFile, kLevelsPath, "needs at least one client level");
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const ProductLevelData& level = levels[l];
        const std::string at = std::string(kLevelsPath) + "[" + std::to_string(l) + "]";
        if (level.minPaymentAmount < 0 || level.maxPaymentAmount < level.minPaymentAmount)
            content.Error(kFile, at, "payment range must run from 0 or more up to at least its minimum");
        std::set<std::string> seen;
        for (std::size_t i = 0; i < level.data.size(); ++i) {
            const ProductLimitData& line = level.data[i];
            const std::string lineAt = at + ".data[" + std::to_string(i) + "]";
            if (!IsGood(line.type))
                content.Error(kFile, lineAt + ".type", "\"" + line.type + "\" is not made by any factory");
            // Delivered items count against the first line of their type only.
            if (!seen.insert(line.type).second)
                content.Error(kFile, lineAt + ".type", "appears twice in one level");
            if (line.minAmount < 0 || line.maxAmount < line.minAmount)
                content.Error(kFile, lineAt,
                              "amount range must run from 0 or more up to at least its minimum");
        }
        if (level.LargestOrder() > basketLimit)
            content.Error(kFile, at,
                          "its largest order (" + std::to_string(level.LargestOrder()) +
                              ") does not fit in client.basketLimit (" + std::to_string(basketLimit) + ")");
    }
}

}  // namespace

std::vector<ProductLevelData> StoreSettings::DefaultOrderLevels() {
    using core::ItemTypes;
    return {
        {2, 3, {{ItemTypes::Fish, 1, 2}}},
        {3, 5, {{ItemTypes::Fish, 2, 4}}},
        {5, 8, {{ItemTypes::Fish, 2, 3}, {ItemTypes::Wood, 1, 2}}},
    };
}

StoreSettings StoreSettings::Read(platform::Content* content) {
    StoreSettings s;
    if (!content || !content->RequireFile(kFile)) return s;

    // A value out of its range is named and the built-in one is kept.
    using platform::Above;
    using platform::Between;
    s.spawnInterval =
        content->Require<float>(kFile, "store.spawnInterval", s.spawnInterval, Between(0.01, 3600));
    s.itemTransportDuration = content->Require<float>(kFile, "store.itemTransportDuration",
                                                      s.itemTransportDuration, Between(0.001, 60));
    s.queueLength = content->Require<int>(kFile, "store.queueLength", s.queueLength, Between(1, 100));
    s.queueSpacing = content->Require<float>(kFile, "store.queueSpacing", s.queueSpacing, Between(0.01, 100));
    s.queueSailSeconds =
        content->Require<float>(kFile, "store.queueSailSeconds", s.queueSailSeconds, Between(0, 600));
    s.paymentLimit = content->Require<int>(kFile, "store.paymentLimit", s.paymentLimit, Between(1, 9999));
    s.basketLimit = content->Require<int>(kFile, "client.basketLimit", s.basketLimit, Between(1, 9999));
    // Deeper than the hull and the ship rises out of the water.
    s.sinkLimit =
        content->Require<float>(kFile, "client.sinkLimit", s.sinkLimit, Between(0, ClientSinkDepth));
    s.sinkDuration = content->Require<float>(kFile, "client.sinkDuration", s.sinkDuration, Between(0, 60));
    s.orderLevels = content->ReadList<ProductLevelData>(kFile, kLevelsPath);
    CheckLevels(*content, s.orderLevels, s.basketLimit);
    // The handover that follows a payment spreads over the coins landed by then: at least one
    // must have landed when the 0.4 s payment ends.
    if (stacks::StackSettings::Read(content, "storePayment").moveDuration > 0.4f)
        content->Error("stacks", "profiles.storePayment.moveDuration",
                       "must be at most 0.4 s, the length of a payment");
    return s;
}

}  // namespace driftwood::economy
