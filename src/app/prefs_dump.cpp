// --dump-prefs.
#include "app/prefs_dump.hpp"

#include "platform/storage/json.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"
#include "platform/storage/utf8_text.hpp"

namespace driftwood::app {

void WritePrefsJson(const platform::PrefsStore& store, std::ostream& out) {
    platform::Json all = platform::Json::object();
    // JSON holds UTF-8 only: a damaged key or text shows its stray bytes as \xNN instead.
    for (const std::string& key : store.Keys()) {
        const std::string name = platform::EscapeInvalidUtf8(key);
        // The store is asked with the raw key, as the escaped name may not exist in it. Any kind
        // other than Int is read as a string.
        if (store.Kind(key) == platform::PrefKind::Int)
            all[name] = store.GetInt(key);
        else
            all[name] = platform::EscapeInvalidUtf8(store.GetString(key));
    }
    out << all.dump() << "\n";
}

int DumpPrefs(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    const auto path = dataDir / "prefs.sqlite";
    std::error_code ec;
    // With an error code the check does not throw; a folder that cannot be examined gives false
    // and ends here too.
    if (!std::filesystem::is_directory(dataDir, ec)) {
        err << "driftwood: --dump-prefs: " << dataDir.string() << " is not a folder\n";
        return 1;
    }
    // Checked before opening, so a missing store gets its own message instead of the general one
    // below.
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "driftwood: --dump-prefs: no saved game in " << dataDir.string() << " (no prefs.sqlite)\n";
        return 1;
    }
    platform::SqlitePrefsStore::OpenOptions options;
    options.readOnly = true;
    auto opened = platform::SqlitePrefsStore::Open(path, options);
    if (!opened) {
        err << "driftwood: cannot read " << path.string() << ": " << opened.message << "\n";
        return 1;
    }
    // Reached only when every check has passed, so a failed dump leaves nothing on out. The store
    // belongs to `opened`, which outlives this call.
    WritePrefsJson(*opened.store, out);
    return 0;
}

}  // namespace driftwood::app
