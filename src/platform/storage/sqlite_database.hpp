// SqliteDatabase: one connection to the prefs file, used by one thread at a time (the writer's).
//
// Open checks the file (PRAGMA quick_check) and reads every row. Write applies one PrefsBatch in one
// transaction: when any statement or the COMMIT fails, the transaction is rolled back, so the file
// holds the previous save whole, and the failure comes back classified by its cause.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/prefs_batch.hpp"
#include "platform/storage/save_failure.hpp"

struct sqlite3;

namespace driftwood::platform {

class SqliteDatabase {
  public:
    enum class OpenError { None, NotADatabase, CannotOpen };

    struct Opened {
        std::unique_ptr<SqliteDatabase> db;  // set exactly when error is None
        OpenError error = OpenError::None;
        std::string message;
        // The rows read. With `damaged` set the file failed its check: these are what could be read.
        std::map<std::string, MemoryPrefsStore::Value, std::less<>> values;
        bool damaged = false;
    };

    // Opens or creates the database at path (its folder must exist). Read-only opens never create the
    // file nor write to it; only SQLite's own rollback of a save cut short by a kill may touch it (a
    // read-only connection could not read such a file at all).
    static Opened Open(const std::filesystem::path& path, bool checkIntegrity = true, bool readOnly = false);

    // Test hook, called before each step of a write ("begin", "key:<name>", "commit"): a non-zero SQLite
    // result code makes that step fail as if SQLite had returned it. The hook may also kill the process.
    using FaultHook = std::function<int(std::string_view step)>;
    void SetFaultHook(FaultHook hook) { _faultHook = std::move(hook); }

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // nullopt when the batch was committed.
    std::optional<SaveFailure> Write(const PrefsBatch& batch);

    const std::filesystem::path& Path() const { return _path; }

  private:
    struct Statements;
    SqliteDatabase(std::filesystem::path path, sqlite3* db, std::unique_ptr<Statements> statements);
    SaveFailure Fail(int rc, const std::string& what) const;

    std::filesystem::path _path;
    sqlite3* _db;
    std::unique_ptr<Statements> _statements;
    FaultHook _faultHook;
};

}  // namespace driftwood::platform
