// SaveLimitsFor: reading the largest values the content lets the game make.
#include "scenes/raft/save_limits_setup.hpp"

#include <algorithm>

#include "core/shared_value_names.hpp"
#include "core/unlock_point_holder.hpp"
#include "economy/store_settings.hpp"
#include "platform/content/content.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/templates/workshop_templates.hpp"

namespace driftwood::scenes {

namespace {

// An empty list keeps the fallback, while a filled one never yields less than 0: {-5, -2} gives 0,
// not the fallback.
int LargestOfList(const platform::IntList& list, int fallback) {
    if (list.Empty()) return fallback;
    return std::max(0, *std::max_element(list.Values().begin(), list.Values().end()));
}

// Every row of the upgrade panel names its level and its price list: the level runs up to the
// number of prices (fully upgraded).
void UpgradeLevelLimits(platform::Content& content, platform::SignalRegistry& signals,
                        core::SaveLimits& limits) {
    // A missing or malformed section adds no level limits, and malformed rows further down are
    // skipped one by one, so the valid rows still count.
    const platform::Json* file = content.Section("upgrades");
    if (!file || !file->is_object()) return;
    for (const auto& [tab, rows] : file->items()) {
        if (!rows.is_array()) continue;
        for (const auto& row : rows) {
            if (!row.is_object()) continue;
            const auto level = row.find("level");
            const auto prices = row.find("prices");
            if (level == row.end() || prices == row.end() || !level->is_string() || !prices->is_string())
                continue;
            const auto* list = signals.Find<platform::IntList>(prices->get<std::string>());
            // The limit is the count itself, not the last index, because the level counts prices
            // already paid: four prices allow levels 0 to 4. If two rows name the same level, the
            // later one wins.
            if (list) limits.intKeys[level->get<std::string>()] = static_cast<int>(list->Count());
        }
    }
}

}  // namespace

core::SaveLimits SaveLimitsFor(platform::Content& content, platform::SignalRegistry& signals,
                               core::UnlockPointHolder& holder) {
    core::SaveLimits limits;
    const economy::StoreSettings store = economy::StoreSettings::Read(&content);
    limits.clientsPerStore = store.queueLength;
    limits.orderAmount = store.basketLimit;
    if (!store.orderLevels.empty()) {
        // Here the level is an index into the table, so five order levels give a limit of 4. The
        // check for an empty table keeps this from becoming -1.
        limits.intKeys[core::SharedValueNames::ClientLevel] = static_cast<int>(store.orderLevels.size()) - 1;
        int payment = 0;
        std::size_t lines = 0;
        for (const auto& level : store.orderLevels) {
            payment = std::max(payment, level.maxPaymentAmount);
            lines = std::max(lines, level.data.size());
        }
        // The two maxima are taken separately, so the highest payment and the longest order may
        // come from different levels.
        limits.paymentGold = payment;
        limits.orderLines = static_cast<int>(lines);
    }
    UpgradeLevelLimits(content, signals, limits);
    if (const auto* prices = signals.Find<platform::IntList>("crewPricingValueList"))
        limits.hirePrice = LargestOfList(*prices, limits.hirePrice);
    // A workshop's record holds the price of its next level, from either table: the first build's
    // cost or a level's prize.
    int workshopPrice = 0;
    for (const char* name : {"weaponGeneratorUpgradeCost", WorkshopTemplateNames::LevelUpPrize})
        if (const auto* costs = signals.Find<platform::IntList>(name))
            workshopPrice = std::max(workshopPrice, LargestOfList(*costs, 0));
    // Zero means that neither table held a positive price, so the default stays.
    if (workshopPrice > 0) limits.workshopPrice = workshopPrice;
    int unlockPrice = 0;
    // The holder must already have its entries when this runs; an empty one leaves the default
    // unlock price.
    for (const core::UnlockPointObject* entry : holder.Entries())
        unlockPrice = std::max(unlockPrice, entry->data->unlockGoldAmount);
    if (unlockPrice > 0) limits.unlockPrice = unlockPrice;
    return limits;
}

}  // namespace driftwood::scenes
