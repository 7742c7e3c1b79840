// SqlitePrefsStore: the PrefsStore the app saves into, one SQLite file (<data-dir>/prefs.sqlite).
//
// Open reads every row into memory; reads and writes then touch memory only. Flush hands every change
// made since the last Flush to a PrefsWriter, which writes them in one transaction, so the file always
// holds one whole save. With a writer thread (the app) Flush returns at once and the game's thread
// pays only for copying the changes; without one (tests, tools) Flush writes before it returns. A
// failed write keeps its changes for the next Flush; WriteFailure says why while it lasts.
//
// When the file is there but is not a database we can read (another kind of file, or a prefs table
// of another shape), Open says NotADatabase: the caller may then MoveAside the file and open again to
// start afresh. A database that opens but fails its integrity check, or one whose pages still hold rows
// of ours although SQLite cannot open it, is moved aside by Open itself and every row that could be
// read from it, page by page (sqlite_salvage.hpp), is written into a fresh file (Recovered() names
// the old one). CannotOpen
// (no permission, no directory, locked) means the file must be left alone.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/memory_prefs_store.hpp"
#include "platform/storage/sqlite_database.hpp"

namespace driftwood::platform {

class PrefsWriter;

class SqlitePrefsStore final : public PrefsStore {
  public:
    enum class OpenError { None, NotADatabase, CannotOpen };

    struct OpenOptions {
        // Write on a thread of its own (the app); otherwise inside Flush.
        bool writerThread = false;
        // PRAGMA quick_check before reading.
        bool checkIntegrity = true;
        // For tools: never create, write or move the file; a damaged one is an error (NotADatabase).
        bool readOnly = false;
    };

    struct OpenResult {
        std::unique_ptr<SqlitePrefsStore> store;  // set exactly when error is None
        OpenError error = OpenError::None;
        std::string message;  // why it failed, for the log
        explicit operator bool() const { return store != nullptr; }
    };

    // Opens or creates the database at path, creating missing parent folders.
    static OpenResult Open(const std::filesystem::path& path, OpenOptions options);
    static OpenResult Open(const std::filesystem::path& path) { return Open(path, OpenOptions{}); }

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
    // Without a writer thread: true when the changes are on disk. With one: false while the last
    // write is failing (the changes handed over now are still tried).
    bool Flush() override;
    bool WaitForWrites() override;
    std::optional<SaveFailure> WriteFailure() const override;
    std::vector<std::string> Keys() const override;
    std::optional<PrefKind> Kind(std::string_view key) const override;

    const std::filesystem::path& Path() const { return _path; }
    // Changes not yet on disk: made since the last Flush, or handed over and not yet written.
    bool HasPendingChanges() const;
    // Where a damaged file found by Open was moved, with what its check said.
    const std::optional<std::filesystem::path>& Recovered() const { return _recoveredFrom; }
    const std::string& RecoveryReason() const { return _recoveryReason; }
    // How many keys were read out of it into the new file.
    std::size_t RecoveredKeys() const { return _recoveredKeys; }
    // See SqliteDatabase::SetFaultHook.
    void SetFaultHook(SqliteDatabase::FaultHook hook);

  private:
    SqlitePrefsStore(std::filesystem::path path, std::unique_ptr<PrefsWriter> writer);
    void MarkDirty(std::string_view key);

    std::filesystem::path _path;
    std::unique_ptr<PrefsWriter> _writer;
    MemoryPrefsStore _values;
    std::set<std::string, std::less<>> _dirty;  // keys set or deleted since the last Flush
    bool _clearAll = false;                     // DeleteAll since the last Flush
    std::optional<std::filesystem::path> _recoveredFrom;
    std::string _recoveryReason;
    std::size_t _recoveredKeys = 0;
};

}  // namespace driftwood::platform
