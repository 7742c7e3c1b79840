// Prints a saved store as one JSON object, without changing it.
#pragma once
#include <filesystem>
#include <ostream>

namespace driftwood::platform {
class PrefsStore;
}

namespace driftwood::app {

// Int keys as numbers, string keys as strings, in key order; bytes that are not UTF-8 as "\xNN".
void WritePrefsJson(const platform::PrefsStore& store, std::ostream& out);
// The store at <dataDir>/prefs.sqlite, opened read-only. A folder that is not there or holds no store is
// an error (exit code 1, one line on err). Returns the exit code.
int DumpPrefs(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace driftwood::app
