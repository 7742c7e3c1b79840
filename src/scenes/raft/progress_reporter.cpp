// ProgressReporter.
#include "scenes/raft/progress_reporter.hpp"

#include <algorithm>
#include <cmath>

#include "core/data_manager.hpp"
#include "core/unlock_item_keys.hpp"
#include "economy/upgrade_item.hpp"
#include "onboarding/onboarding_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "platform/storage/json.hpp"

namespace driftwood::scenes {

// Turns changes in the world state into analytics lines without altering that state. Start
// subscribes to the purse, takes silent note of the loaded world with Look(true) and reports the
// session. Each Update then calls Look(false), which compares the world with what was last noted
// and reports the differences, and once a minute adds a gold line with the running totals and the
// result of WhatGoldBuys. `dataManager` must be set before Start, since the subscription is made
// only there.
void ProgressReporter::Start() {
    if (!dataManager) return;
    // Every change of the purse, so a payment and a purchase in one frame both count.
    _gold = dataManager->playerGoldAmount.OnChangedWithHistory([this](const platform::IntChange& change) {
        // Widened before subtracting, so that the difference of two ints cannot overflow.
        const long long delta = static_cast<long long>(change.newValue) - change.oldValue;
        if (delta > 0) _earned += delta;
        // The delta is negative here, so subtracting it raises the total: a change from 80 to 30
        // adds 50 to `_spent`.
        if (delta < 0) _spent -= delta;
    });
    Look(true);
    // Where this run's clock starts in the saved game's time, so runs after a restart line up.
    Report("session", {{"played", dataManager->GameSeconds()}});
    // The next whole multiple of 60 strictly after now: at 130 seconds it is 180, and at exactly
    // 120 it is also 180.
    _nextGoldLine = (std::floor(engine().time().time / kGoldLineSeconds) + 1.0) * kGoldLineSeconds;
}

void ProgressReporter::Update() {
    if (!dataManager) return;
    Look(false);
    if (engine().time().time < _nextGoldLine) return;
    // Moves on by one step rather than from the current time, so the lines stay on whole minutes
    // even when a frame arrives late.
    _nextGoldLine += kGoldLineSeconds;
    const ForSale sale = WhatGoldBuys();
    platform::Json line = {{"held", dataManager->playerGoldAmount.Value()},
                           {"earned", _earned},
                           {"spent", _spent},
                           {"buyable", sale.count}};
    // Left out when nothing is for sale, as a 0 would read as a price.
    if (sale.count > 0) line["cheapest"] = sale.cheapest;
    Report("gold", line);
}

// Lists what is on sale whatever the purse holds, so a count above zero does not mean the player
// can afford anything.
ProgressReporter::ForSale ProgressReporter::WhatGoldBuys() const {
    ForSale sale;
    auto offer = [&sale](int price) {
        if (price <= 0) return;
        // The first price replaces the initial 0, which would otherwise win every minimum.
        sale.cheapest = sale.count == 0 ? price : std::min(sale.cheapest, price);
        ++sale.count;
    };
    const core::DataManager& world = *dataManager;
    // The panel is gone outside its sample, and closed until the tutorial opens it.
    if (world.isUpgradeActive.Value())
        engine().ForEachObjectOfType<economy::UpgradeItem>(
            [&](const economy::UpgradeItem* item) {
                // An item without a `canUpgrade` flag counts as on offer.
                if (!item->IsMax() && (!item->canUpgrade || item->canUpgrade->Value())) offer(item->Price());
            },
            true);
    // Only the rest still owed counts: 500 with 200 paid offers 300, and a point paid in full
    // gives 0, which `offer` drops.
    for (const auto& point : world.unlockPoint.list)
        if (point && !point->rewarded) offer(point->unlockGoldAmount - point->paidAmount);
    for (const auto& workshop : world.weaponGenerator.list)
        if (workshop) offer(workshop->unlockGoldAmount);
    if (static_cast<int>(world.crew.list.size()) < world.GetMaxCrewNumber())
        for (const auto& hr : world.hr.list)
            if (hr)
                for (const auto& candidate : hr->crews)
                    if (candidate) offer(candidate->payment);
    return sale;
}

void ProgressReporter::Look(bool quiet) {
    core::DataManager& world = *dataManager;
    auto building = [&](int slot, const std::string& key) {
        // The insert runs before `quiet` is tested, so a silent look still marks the slot as
        // known. One set serves all five lists, so a slot is reported once, under the first list
        // that holds it.
        if (!_buildings.insert(slot).second || quiet) return;
        Report("building", {{"slot", slot}, {"key", key}});
    };
    for (const auto& r : world.store.list)
        if (r) building(r->slotID, core::UnlockItemKeys::Store);
    for (const auto& r : world.hr.list)
        if (r) building(r->slotID, core::UnlockItemKeys::CrewHR);
    for (const auto& r : world.factory.list)
        if (r) building(r->slotID, r->key);
    for (const auto& r : world.weaponGenerator.list)
        if (r) building(r->slotID, core::UnlockItemKeys::WeaponGenerator);
    for (const auto& r : world.battleTrigger.list)
        if (r) building(r->slotID, core::UnlockItemKeys::BattleTrigger);

    for (const auto& r : world.weaponGenerator.list) {
        if (!r) continue;
        // A workshop seen for the first time only has its level stored. After that the stored
        // value is the highest seen, so a fall from 3 to 2 and back to 3 reports nothing.
        auto [it, added] = _workshopLevels.try_emplace(r->slotID, r->level);
        if (added || r->level <= it->second) continue;
        it->second = r->level;
        if (!quiet) Report("workshop_level", {{"slot", r->slotID}, {"level", r->level}});
    }
    // A hire after a loss in battle counts as new too.
    if (world.crew.list.size() > _crew && !quiet) Report("hire", {{"crew", world.crew.list.size()}});
    // Only the net size is compared: going from 5 to 3 between looks gives one line with crew 3,
    // and a hire and a loss in the same interval cancel out.
    if (world.crew.list.size() < _crew && !quiet) Report("crew_lost", {{"crew", world.crew.list.size()}});
    _crew = world.crew.list.size();
    if (world.chapterStatus.chapterNumber != _chapter) {
        _chapter = world.chapterStatus.chapterNumber;
        if (!quiet) Report("chapter", {{"chapter", _chapter}});
    }
    // Any difference counts, so a step that goes backwards is reported too.
    if (world.playerLevel.Value() != _step) {
        _step = world.playerLevel.Value();
        if (!quiet)
            Report("tutorial_step",
                   {{"step", _step}, {"steps", onboarding::OnBoardingController::kStepCount}});
    }
}

void ProgressReporter::Report(const char* event, const platform::Json& params) const {
    // Without an analytics service the line is dropped, yet Look has already noted the change, so
    // it is not sent later.
    if (platform::AnalyticsReporter* analytics = engine().services().analytics)
        analytics->Report(event, params);
}

}  // namespace driftwood::scenes
