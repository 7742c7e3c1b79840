// PrefsBatch: the changes of one save, as handed from the game to the writer.
//
// A key maps to its new value, or to nothing when it was deleted; clearAll means "delete every key
// first". Merging a newer batch into an older one gives the changes of both saves with the newer
// values winning, so a queue of saves collapses into one that leaves the file as the last save would.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/storage/memory_prefs_store.hpp"

namespace driftwood::platform {

struct PrefsBatch {
    bool clearAll = false;
    std::map<std::string, std::optional<MemoryPrefsStore::Value>, std::less<>> changes;

    bool Empty() const { return !clearAll && changes.empty(); }

    void Merge(PrefsBatch&& newer) {
        if (newer.clearAll) {
            *this = std::move(newer);
            return;
        }
        for (auto& [key, value] : newer.changes) changes.insert_or_assign(key, std::move(value));
    }

    // What a store holding `values` holds after this batch.
    void ApplyTo(std::map<std::string, MemoryPrefsStore::Value, std::less<>>& values) const {
        if (clearAll) values.clear();
        for (const auto& [key, value] : changes) {
            if (value)
                values.insert_or_assign(key, *value);
            else
                values.erase(key);
        }
    }
};

}  // namespace driftwood::platform
