// SqlitePrefsStore: the in-memory values, handing changes to the writer, and moving a bad file aside.
#include "platform/storage/sqlite_prefs_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/log/log.hpp"
#include "platform/storage/file_move.hpp"
#include "platform/storage/prefs_writer.hpp"
#include "platform/storage/sqlite_salvage.hpp"

namespace driftwood::platform {
namespace {

// The text is 15 characters plus the terminator, so it fits the buffer. It resolves to whole
// seconds only: two moves within one second get the same stamp, and MoveAside's numbered suffix
// keeps them apart.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

// A healthy file goes straight from SqliteDatabase::Open into the writer and `_values`. A damaged
// one first has its rows collected in `opened.values`, is moved aside and replaced by a new file,
// and the rows then go out through an ordinary Flush.
SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const std::filesystem::path& path, OpenOptions options) {
    OpenResult result;
    // Moves `result` out, so its value must be returned at once. Every call comes before
    // `result.store` is set, which keeps the rule that a store and an error exclude each other.
    auto fail = [&](OpenError error, std::string message) {
        result.error = error;
        result.message = std::move(message);
        Log::Warn("prefs: cannot open {}: {}", path.string(), result.message);
        return std::move(result);
    };

    if (path.has_parent_path() && !options.readOnly) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return fail(OpenError::CannotOpen, "cannot create its folder: " + ec.message());
    }

    SqliteDatabase::Opened opened = SqliteDatabase::Open(path, options.checkIntegrity, options.readOnly);
    // Only NotADatabase leads to salvage. CannotOpen may mean a locked or forbidden file, which
    // must stay where it is.
    if (!opened.db && opened.error == SqliteDatabase::OpenError::NotADatabase && !options.readOnly) {
        // A store whose first page is gone no longer opens, but its other pages may hold its rows.
        SalvagedRows rows = SalvagePrefsRows(path);
        // With no rows found, `damaged` stays false and the next test reports NotADatabase,
        // leaving the file in place for the caller to decide.
        if (!rows.values.empty()) {
            opened.values = std::move(rows.values);
            opened.damaged = true;
        }
    }
    // Damage comes in two shapes: a connection whose check failed, or no connection but salvaged
    // rows. Both pass this test, so `opened.db` may still be null below.
    if (!opened.db && !opened.damaged) {
        return fail(opened.error == SqliteDatabase::OpenError::NotADatabase ? OpenError::NotADatabase
                                                                            : OpenError::CannotOpen,
                    opened.message);
    }

    if (opened.damaged && options.readOnly) return fail(OpenError::NotADatabase, opened.message);
    std::optional<std::filesystem::path> movedTo;
    if (opened.damaged) {
        // Keep the damaged file for a look; what could be read goes into a fresh one at once.
        opened.db.reset();
        opened.error = SqliteDatabase::OpenError::None;
        // The old connection is destroyed before the rename, so it is not left working on a file
        // whose name now belongs to another.
        movedTo = MoveAside(path);
        if (!movedTo)
            return fail(OpenError::CannotOpen, opened.message + "; and it could not be moved aside");
        // The name is free now, so this creates an empty database and there is nothing to check.
        // If it fails, the damaged file stays under its new name.
        SqliteDatabase::Opened fresh = SqliteDatabase::Open(path, false);
        if (!fresh.db) return fail(OpenError::CannotOpen, fresh.message);
        opened.db = std::move(fresh.db);
    }

    // The writer is told what the file holds at this moment: nothing after a move, otherwise the
    // rows just read. They are copied because the loops below still need them.
    auto writer = std::make_unique<PrefsWriter>(
        std::move(opened.db), movedTo ? PrefsWriter::Values{} : opened.values, options.writerThread);
    result.store.reset(new SqlitePrefsStore(path, std::move(writer)));
    // Fills `_values` directly instead of through the store's own setters, which would mark every
    // loaded key as a change to save.
    for (auto& [key, value] : opened.values) {
        if (const int* number = std::get_if<int>(&value))
            result.store->_values.SetInt(key, *number);
        else
            result.store->_values.SetString(key, std::get<std::string>(value));
    }
    if (movedTo) {
        // The new file is empty, so every recovered key counts as changed and goes into the first
        // batch.
        for (const auto& [key, value] : opened.values) result.store->_dirty.insert(key);
        result.store->_recoveredFrom = movedTo;
        result.store->_recoveryReason = opened.message;
        result.store->_recoveredKeys = opened.values.size();
        // Waits even with a writer thread, so that the rows are normally on disk before Open
        // returns. A failure here is logged but does not fail Open: the values are in memory and
        // the store is usable.
        if (!result.store->Flush() || !result.store->WaitForWrites())
            Log::Error("prefs: what was read from the damaged {} could not be written yet", path.string());
        Log::Warn(
            "prefs: {} failed its check ({}); kept as {}, and the {} keys it still held were saved into a "
            "new file",
            path.string(), opened.message, movedTo->string(), opened.values.size());
    }
    return result;
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, std::unique_ptr<PrefsWriter> writer)
    : _path(std::move(path)), _writer(std::move(writer)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    // Changes never flushed are dropped, not saved, so the owner must call Flush first. A pending
    // DeleteAll counts as one change: with three dirty keys the log says 4.
    if (!_dirty.empty() || _clearAll) {
        Log::Warn("prefs: {} unsaved changes to {} dropped at close", _dirty.size() + (_clearAll ? 1 : 0),
                  _path.string());
    }
    // The writer finishes what it was handed before it goes.
    _writer.reset();
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    return _values.HasKey(key);
}
int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}
std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.GetString(key, defaultValue);
}
std::vector<std::string> SqlitePrefsStore::Keys() const {
    return _values.Keys();
}
std::optional<PrefKind> SqlitePrefsStore::Kind(std::string_view key) const {
    return _values.Kind(key);
}

// The lookup works on the view, so a key already marked costs no string allocation.
void SqlitePrefsStore::MarkDirty(std::string_view key) {
    if (_dirty.find(key) == _dirty.end()) _dirty.emplace(key);
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    const auto* old = _values.Find(key);
    // Setting the same value again causes no write. A key holding the string "5" is not equal to
    // the number 5, so it is replaced and its kind changes.
    if (old && *old == MemoryPrefsStore::Value{value}) return;
    _values.SetInt(key, value);
    MarkDirty(key);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    const auto* old = _values.Find(key);
    if (old) {
        const auto* text = std::get_if<std::string>(old);
        if (text && *text == value) return;
    }
    _values.SetString(key, value);
    MarkDirty(key);
}

// The key leaves `_values` but enters `_dirty`; Flush recognises a deletion by exactly that
// combination.
void SqlitePrefsStore::DeleteKey(std::string_view key) {
    if (!_values.HasKey(key)) return;
    _values.DeleteKey(key);
    MarkDirty(key);
}

void SqlitePrefsStore::DeleteAll() {
    _values.DeleteAll();
    // The clear covers all earlier changes. Keys set afterwards are marked anew and travel in the
    // same batch as the clear.
    _dirty.clear();
    _clearAll = true;
}

bool SqlitePrefsStore::HasPendingChanges() const {
    return _clearAll || !_dirty.empty() || _writer->HasUnwritten();
}

bool SqlitePrefsStore::Flush() {
    if (_clearAll || !_dirty.empty()) {
        PrefsBatch batch;
        batch.clearAll = _clearAll;
        // Values are looked up now, not recorded at each change: a key set to 1 and then 2 is sent
        // once, as 2, and one set and then deleted is sent as nullopt.
        for (const std::string& key : _dirty) {
            const auto* value = _values.Find(key);
            batch.changes.emplace(key, value ? std::optional<MemoryPrefsStore::Value>(*value) : std::nullopt);
        }
        // From here the batch belongs to the writer, and these two fields start collecting for the
        // next Flush.
        _dirty.clear();
        _clearAll = false;
        _writer->Submit(std::move(batch));
    } else {
        // With nothing new to hand over, Flush still gives changes left from a failed write
        // another try.
        _writer->Retry();
    }
    return !_writer->Failure();
}

bool SqlitePrefsStore::WaitForWrites() {
    return _writer->Wait();
}

std::optional<SaveFailure> SqlitePrefsStore::WriteFailure() const {
    return _writer->Failure();
}

void SqlitePrefsStore::SetFaultHook(SqliteDatabase::FaultHook hook) {
    _writer->SetFaultHook(std::move(hook));
}

std::optional<std::filesystem::path> SqlitePrefsStore::MoveAside(const std::filesystem::path& path,
                                                                 std::string_view stamp) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Warn("prefs: nothing to move aside at {}", path.string());
        return std::nullopt;
    }
    const std::string base =
        path.filename().string() + ".broken-" + (stamp.empty() ? UtcStamp() : std::string(stamp));
    constexpr int MaxTries = 1000;
    for (int n = 0; n < MaxTries; ++n) {
        // For a base of "prefs.sqlite.broken-S" the names tried are that one, then "-1", "-2" and
        // so on up to "-999".
        const auto target = path.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
        if (MoveFileNoReplace(path, target)) {
            // A journal left beside a new, empty database would be replayed into it: take it along.
            for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
                // SQLite finds these files by the database's name plus a suffix, so they take the
                // new name with the same suffix and still belong to the moved database.
                const std::filesystem::path from = path.string() + sidecar;
                if (!std::filesystem::exists(from, ec)) continue;
                // A sidecar that stays behind is only logged: the database itself has moved, and
                // the caller needs its new path.
                if (!MoveFileNoReplace(from, target.string() + sidecar)) {
                    Log::Warn("prefs: could not move {} aside: {}", from.string(), std::strerror(errno));
                }
            }
            Log::Warn("prefs: moved unreadable {} to {}", path.string(), target.string());
            return target;
        }
        // Only a taken name is worth another try; other errors would meet the next name too. No
        // call may come between the failed move and this test, as it could change errno.
        if (errno != EEXIST) {
            Log::Error("prefs: could not move {} aside: {}", path.string(), std::strerror(errno));
            return std::nullopt;
        }
    }
    Log::Error("prefs: could not move {} aside: {} names taken", path.string(), MaxTries);
    return std::nullopt;
}

}  // namespace driftwood::platform
