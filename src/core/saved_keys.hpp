// The world's saved keys, each declared once (data_manager_store.cpp). The write, the load and a
// first run's values all walk that one table, in its order; a shared value's key is its name.
#pragma once
#include <span>
#include <string_view>

namespace driftwood::core {

enum class SavedKind {
    Switch,  // an int, 1 for on: anything else a broken save holds reads as off
    Flag,    // an int, 0 for off: anything else reads as on
    Count,   // an int from 0 up to what the content lets it reach
    Record,  // the JSON text of a record
};

struct SavedKey {
    std::string_view name;
    SavedKind kind;
};

// Every key the world writes and reads, in the order it writes them ("login" and "saveInfo" are
// the store's own, not the world's).
std::span<const SavedKey> SavedKeys();

}  // namespace driftwood::core
