// SqlitePrefsStore: the PrefsStore the app saves into, one SQLite file (<data-dir>/prefs.sqlite).
//
// Open reads every row into memory; reads and writes then touch memory only. Flush writes every change
// made since the last good Flush in one transaction, so the file always holds one whole save: when any
// statement or the COMMIT fails, the transaction is rolled back, the reason is logged, the changes stay
// pending and Flush returns false. Changes never flushed are lost when the store is destroyed: the app
// flushes before it quits.
//
// When the file is there but is not a database we can read (another kind of file, a damaged database, or
// a prefs table of another shape), Open says NotADatabase: the caller may then MoveAside the file and
// open again to start afresh. CannotOpen (no permission, no directory, locked) means the file must be
// left alone.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/memory_prefs_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace driftwood::platform {

class SqlitePrefsStore final : public PrefsStore {
  public:
    enum class OpenError { None, NotADatabase, CannotOpen };

    struct OpenResult {
        std::unique_ptr<SqlitePrefsStore> store;  // set exactly when error is None
        OpenError error = OpenError::None;
        std::string message;  // why it failed, for the log
        explicit operator bool() const { return store != nullptr; }
    };

    // Opens or creates the database at path, creating missing parent folders.
    static OpenResult Open(const std::filesystem::path& path);

    // Renames a bad file to "<name>.broken-<stamp>" beside it, adding "-1", "-2"... rather than ever
    // replacing an existing file; its journal files go along. stamp defaults to the current UTC time
    // (YYYYMMDD-HHMMSS). Returns the new path, or nullopt (logged) when the file could not be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view stamp = {});

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    std::vector<std::string> Keys() const override;
    std::optional<PrefKind> Kind(std::string_view key) const override;

    const std::filesystem::path& Path() const { return _path; }
    bool HasPendingChanges() const { return _clearAll || !_dirty.empty(); }

  private:
    struct Statements;

    SqlitePrefsStore(std::filesystem::path path, sqlite3* db, std::unique_ptr<Statements> statements);
    bool WriteKey(const std::string& key, std::string& failure);

    std::filesystem::path _path;
    sqlite3* _db;
    std::unique_ptr<Statements> _statements;
    MemoryPrefsStore _values;
    std::set<std::string, std::less<>> _dirty;  // keys set or deleted since the last good Flush
    bool _clearAll = false;                     // DeleteAll since the last good Flush
};

}  // namespace driftwood::platform
