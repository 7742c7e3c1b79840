// UnlockPointHolder: entries in order, reset, and reading the designer values.
#include "core/unlock_point_holder.hpp"

#include <map>
#include <string>

#include "core/unlock_item_keys.hpp"
#include "platform/content/content.hpp"

namespace driftwood::core {

std::array<UnlockPointObject*, UnlockPointHolder::EntryCount> UnlockPointHolder::Entries() {
    return {&battleTrigger,     &fishFactory,  &secondFishFactory,  &woodFactory,
            &secondWoodFactory, &metalFactory, &secondMetalFactory, &hr,
            &weaponGenerator,   &store,        &secondStore};
}

void UnlockPointHolder::SetPointsToDefault() {
    for (UnlockPointObject* entry : Entries()) entry->SetBackToDefault();
}

void UnlockPointHolder::Load(platform::Content& content, std::string_view file) {
    const platform::Json* slots = content.Section(file, "raft.slots");
    const long long slotCount = slots && slots->is_array() ? static_cast<long long>(slots->size()) : -1;
    std::map<int, std::string> slotOwners;

    const auto entries = Entries();
    for (std::size_t i = 0; i < EntryCount; ++i) {
        const std::string at = "unlockPoints." + std::string(EntryNames[i]);
        UnlockPointData& data = *entries[i]->data;
        const std::size_t errorsBefore = content.Errors().size();
        data.slotID = content.RequireInt(file, at + ".slotID");
        data.unlockGoldAmount = content.RequireInt(file, at + ".unlockGoldAmount");
        data.unlockItemKey = content.RequireString(file, at + ".unlockItemKey");
        data.rewarded = content.RequireBool(file, at + ".rewarded");
        // A missing or mistyped value is reported once, not again as a bad key or a clash.
        if (content.Errors().size() != errorsBefore) continue;

        if (!UnlockItemKeys::IsKnown(data.unlockItemKey))
            content.Error(file, at + ".unlockItemKey",
                          "unknown unlock item key \"" + data.unlockItemKey + "\"");
        // A price of 0 would count as unlocked before anyone paid.
        if (data.unlockGoldAmount < 1) content.Error(file, at + ".unlockGoldAmount", "must be at least 1");
        if (data.slotID < 0 || (slotCount >= 0 && data.slotID >= slotCount))
            content.Error(file, at + ".slotID",
                          "no slot " + std::to_string(data.slotID) + " in raft.slots (" +
                              std::to_string(slotCount < 0 ? 0 : slotCount) + " slots)");
        // Two points on one slot: the second would never open ("Slot is full!!").
        auto [owner, fresh] = slotOwners.emplace(data.slotID, std::string(EntryNames[i]));
        if (!fresh)
            content.Error(file, at + ".slotID",
                          "slot " + std::to_string(data.slotID) + " is already used by " + owner->second);
    }
}

}  // namespace driftwood::core
