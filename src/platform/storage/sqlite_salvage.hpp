// SalvagePrefsRows: the rows of a damaged prefs file read straight from its pages, past any page that
// SQLite itself can no longer walk through.
//
// SQLite stops at the first bad page of a table (and cannot open a file whose first page is gone), so
// one zeroed page could cost every key behind it. The rows themselves sit in the table's leaf pages,
// each whole in its cells (a long text runs on in a chain of overflow pages): reading every leaf page
// on its own loses only the rows on a page that is damaged. Pages on the free list hold rows of
// earlier saves and are passed over; when the first page (which names them) is itself gone, a key
// found twice with two values is left out rather than guessed. Only rows of our own shape (key, kind,
// int value, text value) are taken, so the schema's rows and other tables' never pass for ours.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/storage/memory_prefs_store.hpp"

namespace driftwood::platform {

struct SalvagedRows {
    std::map<std::string, MemoryPrefsStore::Value, std::less<>> values;
    // Leaf pages read, and those that were not whole (a cell that runs off its page or chain).
    int leafPages = 0;
    int damagedPages = 0;
};

// Reads the file at `path` (a file larger than the game could ever save is not read at all).
SalvagedRows SalvagePrefsRows(const std::filesystem::path& path);
// The same, on the file's bytes.
SalvagedRows SalvagePrefsRows(std::string_view file);

}  // namespace driftwood::platform
