// UnlockPointHolder: every unlock point the raft can ever show, one designer entry each, in the order
// below. The tutorial opens them one by one through DataManager::CreateUnlockPoint.
//
// The designer values come from content/world.json, "unlockPoints.<entry>": slotID,
// unlockGoldAmount, unlockItemKey, rewarded.
#pragma once

#include <array>
#include <string_view>

#include "core/unlock_point_object.hpp"

namespace driftwood::platform {
class Content;
}

namespace driftwood::core {

class UnlockPointHolder {
  public:
    static constexpr std::size_t EntryCount = 11;
    // Field names, in field order; also the entry names in the content file.
    static constexpr std::array<std::string_view, EntryCount> EntryNames = {
        "battleTrigger",     "fishFactory",  "secondFishFactory",  "woodFactory",
        "secondWoodFactory", "metalFactory", "secondMetalFactory", "hr",
        "weaponGenerator",   "store",        "secondStore"};

    UnlockPointObject battleTrigger;
    UnlockPointObject fishFactory;
    UnlockPointObject secondFishFactory;
    UnlockPointObject woodFactory;
    UnlockPointObject secondWoodFactory;
    UnlockPointObject metalFactory;
    UnlockPointObject secondMetalFactory;
    UnlockPointObject hr;
    UnlockPointObject weaponGenerator;
    UnlockPointObject store;
    UnlockPointObject secondStore;

    // Every entry, in field order.
    std::array<UnlockPointObject*, EntryCount> Entries();

    // paidAmount back to 0 in every entry's record, in field order.
    void SetPointsToDefault();

    // Reads the designer values of every entry from `file`. Problems (a missing or mistyped value, an
    // unknown key, a slot outside "raft.slots" or used twice, a price below 1) are recorded in the
    // content's errors, naming the file and the field. paidAmount is left alone.
    void Load(platform::Content& content, std::string_view file = "world");
};

}  // namespace driftwood::core
