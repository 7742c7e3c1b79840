// SqliteDatabase: opening and checking the file, reading it, and the one-transaction write.
#include "platform/storage/sqlite_database.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "platform/log/log.hpp"
#include "platform/storage/sqlite_salvage.hpp"

namespace driftwood::platform {
namespace {

// Opens the SQLite file that holds the prefs, loads its rows into a map, and writes each batch of
// changes back in one transaction. Open goes in stages (connect, first read, compiling the
// statements, an optional integrity check, reading the rows) and sorts trouble into an open error
// or a damaged result that still carries the rows it could get. The connection and the compiled
// statements then pass to the object, and Write reuses them. A write that fails has its result
// code turned into a SaveFailure by Fail and Classify.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
// Open reads these columns by position, 0 to 3, so their order must match its column calls.
constexpr const char* SelectAllSql = "SELECT key, kind, int_value, text_value FROM prefs";
// Both value columns are overwritten on conflict, so a key that changes from text to number does
// not keep its old text.
constexpr const char* UpsertSql =
    "INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

// Another process holding the file: wait a little; the writer retries later anyway.
constexpr int BusyTimeoutMs = 100;

// Owns one prepared statement. Finalizing a null one does nothing, so a failed prepare needs no
// special case; copying is off because two owners would finalize the same statement twice.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool MeansNotADatabase(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, SQLITE_BUSY.
bool MeansBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// SQLite says "read-only" both for a read-only disk and for a file it may not write: ask the system.
SaveFailure::Cause ReadOnlyCause(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    for (const auto& target : {path, folder}) {
        // errno has to be read straight after the failed call. The folder is asked about too
        // because SQLite creates its journal beside the file.
        if (access(target.c_str(), W_OK) != 0)
            return errno == EROFS ? SaveFailure::Cause::ReadOnly : SaveFailure::Cause::NoPermission;
    }
    return SaveFailure::Cause::ReadOnly;
}

// Works in three passes: errno for the file-related codes, then SQLite's own code, then errno
// again for what the switch leaves open. SQLITE_CANTOPEN with ENOSPC is thus DiskFull, while with
// EACCES it reaches the switch and becomes NoPermission.
SaveFailure::Cause Classify(int rc, int systemErrno, const std::filesystem::path& path) {
    // Where the system said why (a journal that could not be made, a write that hit the end of the
    // disk), its reason is the plainer one.
    const int primary = rc & 0xff;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
        primary == SQLITE_FULL) {
        if (systemErrno == ENOSPC || systemErrno == EDQUOT) return SaveFailure::Cause::DiskFull;
        if (systemErrno == EROFS) return SaveFailure::Cause::ReadOnly;
    }
    switch (primary) {
        case SQLITE_FULL:
            return SaveFailure::Cause::DiskFull;
        case SQLITE_READONLY:
            return ReadOnlyCause(path);
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return SaveFailure::Cause::NoPermission;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SaveFailure::Cause::Locked;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return SaveFailure::Cause::Damaged;
        default:
            break;
    }
    // SQLITE_IOERR gets here when errno named neither a full nor a read-only disk: EACCES makes it
    // NoPermission, an errno not listed makes it Other.
    switch (systemErrno) {
        case ENOSPC:
        case EDQUOT:
            return SaveFailure::Cause::DiskFull;
        case EROFS:
            return SaveFailure::Cause::ReadOnly;
        case EACCES:
        case EPERM:
            return SaveFailure::Cause::NoPermission;
        default:
            return SaveFailure::Cause::Other;
    }
}

}  // namespace

// Compiled once in Open and kept as long as the connection, so that Write does not compile the SQL
// for each save.
struct SqliteDatabase::Statements {
    Statement begin, commit, rollback, upsert, remove, removeAll;
};

// With readOnly a missing file is not created and neither is the table, so a database without
// prefs fails when the statements are compiled. A failed open returns no db; a damaged file
// returns one, with damaged set.
SqliteDatabase::Opened SqliteDatabase::Open(const std::filesystem::path& path, bool checkIntegrity,
                                            bool readOnly) {
    Opened result;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw,
                             readOnly ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // SQLite can hand back a connection even when opening failed, and that one must be closed too.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
    auto fail = [&](int code, const std::string& what) {
        result.error = MeansNotADatabase(code) ? OpenError::NotADatabase : OpenError::CannotOpen;
        result.message = what + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(rc, "");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);

    // The first statement is the first read of the file: a file that is not a database fails here.
    rc = sqlite3_exec(db.get(), readOnly ? "SELECT count(*) FROM sqlite_master" : CreateTableSql, nullptr,
                      nullptr, nullptr);
    // A schema format SQLite does not know is a file we cannot read, not a reason to stop.
    if (rc == SQLITE_ERROR &&
        std::string_view(sqlite3_errmsg(db.get())).find("unsupported file format") != std::string_view::npos)
        rc = SQLITE_NOTADB;
    if (rc != SQLITE_OK) return fail(rc, "");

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
            // A table with a missing column gives a plain SQLITE_ERROR, so failures here are
            // reported as not a database, except a busy one, which says nothing about the table.
            result = fail(MeansBusy(rc) ? rc : SQLITE_NOTADB, "prefs table unreadable: ");
            return result;
        }
    }

    // A damaged page elsewhere in the file still opens, and then every save fails: look first.
    if (checkIntegrity) {
        Statement check;
        // quick_check answers with the single row "ok" or with rows naming problems, so the first
        // row decides.
        rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &check.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(check.stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
            if (!text || std::string_view(text) != "ok") {
                // No return here: the rows that can still be read are collected below.
                result.damaged = true;
                result.message = std::string("integrity check failed: ") + (text ? text : "?");
            }
        } else if (MeansBusy(rc)) {
            return fail(rc, "");
        } else {
            result.damaged = true;
            result.message = std::string("integrity check failed: ") + sqlite3_errmsg(db.get());
        }
    }

    Statement select;
    rc = sqlite3_prepare_v2(db.get(), SelectAllSql, -1, &select.stmt, nullptr);
    // A failed prepare skips the loop and a failed step leaves it. Either way rc keeps the code,
    // and only SQLITE_DONE means that the rows were read to the end.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(select.stmt);
        if (rc != SQLITE_ROW) break;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        const std::string key(keyText ? keyText : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 0)));
        const int kind = sqlite3_column_int(select.stmt, 1);
        if (kind == 0) {
            const sqlite3_int64 number = sqlite3_column_int64(select.stmt, 2);
            // 3000000000 loads as 2147483647, where a bare cast to int would give -1294967296.
            const sqlite3_int64 clamped = std::clamp<sqlite3_int64>(number, std::numeric_limits<int>::min(),
                                                                    std::numeric_limits<int>::max());
            if (clamped != number)
                Log::Warn(
                    "prefs: key '{}' holds {}, more than a whole number of the game holds; it loads as {}",
                    key, number, clamped);
            result.values.insert_or_assign(key, MemoryPrefsStore::Value{static_cast<int>(clamped)});
        } else if (kind == 1) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 3));
            result.values.insert_or_assign(
                key, MemoryPrefsStore::Value{std::string(
                         text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 3)))});
        } else {
            Log::Warn("prefs: key '{}' has unknown kind {}; ignored", key, kind);
        }
    }
    if (rc != SQLITE_DONE) {
        if (MeansBusy(rc)) return fail(rc, "");
        // Rows read before the damage are kept: the caller saves them into a fresh file.
        if (!result.damaged)
            result.message = std::string("prefs table unreadable: ") + sqlite3_errmsg(db.get());
        // Set after the test above, so that a message from the integrity check is not overwritten.
        result.damaged = true;
    }
    // SQLite's walk stops at the first bad page: the rows behind it are read from their pages.
    if (result.damaged) {
        // emplace leaves a key that is already present alone, so a value from the normal read wins
        // over a salvaged one.
        for (auto& [key, value] : SalvagePrefsRows(path).values) result.values.emplace(key, std::move(value));
    }

    // release gives up the handle without closing it; from here the object's destructor does that.
    result.db.reset(new SqliteDatabase(path, db.release(), std::move(statements)));
    return result;
}

SqliteDatabase::SqliteDatabase(std::filesystem::path path, sqlite3* db,
                               std::unique_ptr<Statements> statements)
    : _path(std::move(path)), _db(db), _statements(std::move(statements)) {}

SqliteDatabase::~SqliteDatabase() {
    _statements.reset();  // statements before the connection they belong to
    sqlite3_close_v2(_db);
}

// Call this before anything else uses the connection, since another call may replace the error
// text and errno read here. When rc is not the connection's latest code, as with one from the
// fault hook, the text is SQLite's general one for that code.
SaveFailure SqliteDatabase::Fail(int rc, const std::string& what) const {
    SaveFailure failure;
    failure.cause = Classify(rc, sqlite3_system_errno(_db), _path);
    failure.detail = what + ": " + (sqlite3_errcode(_db) == rc ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
    failure.path = _path.string();
    return failure;
}

// Returns nullopt once the commit went through, otherwise the first failure, after which no
// further change is tried. Clearing comes before the changes, so a batch with clearAll leaves just
// the keys it sets.
std::optional<SaveFailure> SqliteDatabase::Write(const PrefsBatch& batch) {
    auto step = [&](sqlite3_stmt* stmt, std::string_view name) {
        // A nonzero code from the hook is returned without running the statement; zero lets it
        // run.
        if (_faultHook)
            if (const int injected = _faultHook(name)) return injected;
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc;
    };
    std::optional<SaveFailure> failure;
    auto check = [&](int rc, const std::string& what) {
        if (rc == SQLITE_DONE) return true;
        failure = Fail(rc, what);
        return false;
    };

    // BEGIN IMMEDIATE takes the write lock at once, so another writer shows up here and not
    // halfway through the batch.
    bool ok = check(step(_statements->begin.stmt, "begin"), "starting the transaction");
    if (ok && batch.clearAll) ok = check(step(_statements->removeAll.stmt, "clear"), "deleting all keys");
    for (auto it = batch.changes.begin(); ok && it != batch.changes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* stmt = value ? _statements->upsert.stmt : _statements->remove.stmt;
        sqlite3_reset(stmt);
        // Bindings survive a reset: without this, a number written after a text would store that
        // text in text_value as well.
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            // Kind 0 goes with int_value and kind 1 with text_value, the same pairing Open reads;
            // the column left unbound becomes NULL.
            if (const int* number = std::get_if<int>(&*value)) {
                sqlite3_bind_int(stmt, 2, 0);
                sqlite3_bind_int(stmt, 3, *number);
            } else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_int(stmt, 2, 1);
                sqlite3_bind_text(stmt, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        ok = check(step(stmt, "key:" + key), (value ? "writing key '" : "deleting key '") + key + "'");
    }
    if (ok) ok = check(step(_statements->commit.stmt, "commit"), "committing");
    // Autocommit is off only while a transaction is open. A failed begin opened none, and some
    // errors make SQLite roll back by itself, so there may be nothing left to undo. The failure
    // was recorded earlier, so the rollback cannot change its text.
    if (!ok && !sqlite3_get_autocommit(_db)) {
        sqlite3_step(_statements->rollback.stmt);
        sqlite3_reset(_statements->rollback.stmt);
    }
    return failure;
}

}  // namespace driftwood::platform
