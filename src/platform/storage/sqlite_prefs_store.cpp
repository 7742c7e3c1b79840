// SqlitePrefsStore: loading, the one-transaction Flush, and moving a bad file aside.
#include "platform/storage/sqlite_prefs_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/log/log.hpp"

namespace driftwood::platform {
namespace {

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* SelectAllSql = "SELECT key, kind, int_value, text_value FROM prefs";
constexpr const char* UpsertSql =
    "INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

// Another process holding the file: wait a little, never long enough to stall a frame for good.
constexpr int BusyTimeoutMs = 100;

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// What a failed open says about the file: is it worth moving aside?
bool MeansNotADatabase(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__  // the browser's file system has no renameat2
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
    // Filesystems without RENAME_NOREPLACE: link refuses an existing name just as atomically.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    if (unlink(from.c_str()) != 0) {
        const int saved = errno;
        unlink(to.c_str());
        errno = saved;
        return false;
    }
    return true;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

struct SqlitePrefsStore::Statements {
    Statement begin, commit, rollback, upsert, remove, removeAll;
};

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const std::filesystem::path& path) {
    OpenResult result;
    auto fail = [&](OpenError error, std::string message) {
        result.error = error;
        result.message = std::move(message);
        Log::Warn("prefs: cannot open {}: {}", path.string(), result.message);
        return std::move(result);
    };

    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return fail(OpenError::CannotOpen, "cannot create its folder: " + ec.message());
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
    auto dbError = [&](int code) {
        return std::string(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
    };
    if (rc != SQLITE_OK) {
        return fail(MeansNotADatabase(rc) ? OpenError::NotADatabase : OpenError::CannotOpen, dbError(rc));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);

    // The first statement is the first read of the file: a file that is not a database fails here.
    rc = sqlite3_exec(db.get(), CreateTableSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail(MeansNotADatabase(rc) ? OpenError::NotADatabase : OpenError::CannotOpen, dbError(rc));
    }

    // Our statements compile only against a prefs table of our shape; any other shape is unreadable.
    auto statements = std::make_unique<Statements>();
    const std::pair<Statement*, const char*> toPrepare[] = {
        {&statements->begin, "BEGIN IMMEDIATE"}, {&statements->commit, "COMMIT"},
        {&statements->rollback, "ROLLBACK"},     {&statements->upsert, UpsertSql},
        {&statements->remove, DeleteSql},        {&statements->removeAll, DeleteAllSql},
    };
    for (const auto& [statement, sql] : toPrepare) {
        rc = sqlite3_prepare_v2(db.get(), sql, -1, &statement->stmt, nullptr);
        if (rc != SQLITE_OK) {
            const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            return fail(busy ? OpenError::CannotOpen : OpenError::NotADatabase,
                        "prefs table unreadable: " + dbError(rc));
        }
    }

    MemoryPrefsStore values;
    {
        Statement select;
        rc = sqlite3_prepare_v2(db.get(), SelectAllSql, -1, &select.stmt, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(select.stmt);
            if (rc != SQLITE_ROW) break;
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
            const std::string key(keyText ? keyText : "",
                                  static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 0)));
            const int kind = sqlite3_column_int(select.stmt, 1);
            if (kind == static_cast<int>(PrefKind::Int)) {
                const sqlite3_int64 number = sqlite3_column_int64(select.stmt, 2);
                if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                    Log::Warn("prefs: key '{}' holds {} which is out of range; ignored", key, number);
                    continue;
                }
                values.SetInt(key, static_cast<int>(number));
            } else if (kind == static_cast<int>(PrefKind::String)) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 3));
                values.SetString(
                    key, std::string_view(text ? text : "",
                                          static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 3))));
            } else {
                Log::Warn("prefs: key '{}' has unknown kind {}; ignored", key, kind);
            }
        }
        if (rc != SQLITE_DONE) {
            const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            return fail(busy ? OpenError::CannotOpen : OpenError::NotADatabase,
                        "prefs table unreadable: " + dbError(rc));
        }
    }

    result.store.reset(new SqlitePrefsStore(path, db.release(), std::move(statements)));
    result.store->_values = std::move(values);
    return result;
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, sqlite3* db,
                                   std::unique_ptr<Statements> statements)
    : _path(std::move(path)), _db(db), _statements(std::move(statements)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (HasPendingChanges()) {
        Log::Warn("prefs: {} unsaved changes to {} dropped at close", _dirty.size() + (_clearAll ? 1 : 0),
                  _path.string());
    }
    _statements.reset();  // statements before the connection they belong to
    sqlite3_close_v2(_db);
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

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    const auto* old = _values.Find(key);
    if (old && *old == MemoryPrefsStore::Value{value}) return;
    _values.SetInt(key, value);
    _dirty.emplace(key);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    const auto* old = _values.Find(key);
    if (old) {
        const auto* text = std::get_if<std::string>(old);
        if (text && *text == value) return;
    }
    _values.SetString(key, value);
    _dirty.emplace(key);
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    if (!_values.HasKey(key)) return;
    _values.DeleteKey(key);
    _dirty.emplace(key);
}

void SqlitePrefsStore::DeleteAll() {
    _values.DeleteAll();
    _dirty.clear();
    _clearAll = true;
}

bool SqlitePrefsStore::WriteKey(const std::string& key, std::string& failure) {
    const auto* value = _values.Find(key);
    sqlite3_stmt* stmt = value ? _statements->upsert.stmt : _statements->remove.stmt;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        if (const int* number = std::get_if<int>(value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(PrefKind::Int));
            sqlite3_bind_int(stmt, 3, *number);
        } else {
            const auto& text = std::get<std::string>(*value);
            sqlite3_bind_int(stmt, 2, static_cast<int>(PrefKind::String));
            sqlite3_bind_text(stmt, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    failure = (value ? "writing key '" : "deleting key '") + key + "': " + sqlite3_errmsg(_db);
    return false;
}

bool SqlitePrefsStore::Flush() {
    if (!HasPendingChanges()) return true;

    auto run = [&](Statement& statement, const char* what, std::string& failure) {
        sqlite3_reset(statement.stmt);
        const int rc = sqlite3_step(statement.stmt);
        sqlite3_reset(statement.stmt);
        if (rc == SQLITE_DONE) return true;
        failure = std::string(what) + ": " + sqlite3_errmsg(_db);
        return false;
    };

    std::string failure;
    bool ok = run(_statements->begin, "starting the transaction", failure);
    if (ok && _clearAll) ok = run(_statements->removeAll, "deleting all keys", failure);
    for (auto it = _dirty.begin(); ok && it != _dirty.end(); ++it) ok = WriteKey(*it, failure);
    if (ok) ok = run(_statements->commit, "committing", failure);

    if (!ok) {
        if (!sqlite3_get_autocommit(_db)) {
            std::string ignored;
            run(_statements->rollback, "rolling back", ignored);
        }
        Log::Error(
            "prefs: save to {} failed while {}; the previous save is kept and {} changes wait for the next "
            "try",
            _path.string(), failure, _dirty.size() + (_clearAll ? 1 : 0));
        return false;
    }
    _dirty.clear();
    _clearAll = false;
    return true;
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
        const auto target = path.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
        if (RenameNoReplace(path, target)) {
            // A journal left beside a new, empty database would be replayed into it: take it along.
            for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
                const std::filesystem::path from = path.string() + sidecar;
                if (!std::filesystem::exists(from, ec)) continue;
                if (!RenameNoReplace(from, target.string() + sidecar)) {
                    Log::Warn("prefs: could not move {} aside: {}", from.string(), std::strerror(errno));
                }
            }
            Log::Warn("prefs: moved unreadable {} to {}", path.string(), target.string());
            return target;
        }
        if (errno != EEXIST) {
            Log::Error("prefs: could not move {} aside: {}", path.string(), std::strerror(errno));
            return std::nullopt;
        }
    }
    Log::Error("prefs: could not move {} aside: {} names taken", path.string(), MaxTries);
    return std::nullopt;
}

}  // namespace driftwood::platform
