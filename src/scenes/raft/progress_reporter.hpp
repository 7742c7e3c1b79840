// ProgressReporter: analytics lines of our own, for tuning the game's pace (scripts/balance reads
// them). At the start a "session" line (game seconds played before this run); once a minute of
// game time a "gold" line: gold held, gold earned and spent since this run started, and what gold
// can buy (WhatGoldBuys). And one
// line the moment something changes: "building" (slot, key), "hire" (crew), "crew_lost" (crew
// left), "workshop_level" (slot, level), "chapter" (chapter), "tutorial_step" (step, steps). What
// the loaded save already held is not reported again. It only reads the world, so play is the same
// with or without it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/storage/json_fwd.hpp"

namespace driftwood::core {
class DataManager;
}

namespace driftwood::scenes {

class ProgressReporter : public platform::Component {
  public:
    static constexpr double kGoldLineSeconds = 60.0;

    core::DataManager* dataManager = nullptr;

    void Start() override;
    void Update() override;

    // What gold can buy now: how many things, and the least gold left to pay for one of them.
    // Counted: upgrades on offer below their top, unlock points paid in gold, workshop levels, and
    // crew candidates while a crew place is free. Advertisement-priced steps are not gold.
    struct ForSale {
        int count = 0;
        int cheapest = 0;
    };
    ForSale WhatGoldBuys() const;

  private:
    // Reports what is new since the last look; `quiet` only takes note (the loaded world).
    void Look(bool quiet);
    void Report(const char* event, const platform::Json& params) const;

    platform::Subscription _gold;
    long long _earned = 0;
    long long _spent = 0;
    double _nextGoldLine = kGoldLineSeconds;
    std::set<int> _buildings;
    std::map<int, int> _workshopLevels;
    std::size_t _crew = 0;
    int _chapter = 0;
    int _step = 0;
};

}  // namespace driftwood::scenes
