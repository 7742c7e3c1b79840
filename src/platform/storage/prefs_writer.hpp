// PrefsWriter: takes saves off the game's thread and writes them to the database.
//
// Submit hands over the changes of one save and returns at once. A save waiting behind another is
// merged into it, so the newest values win and the file only ever holds whole saves. A write that
// fails keeps its changes (under any newer ones) for the next attempt, which comes with the next
// Submit or Retry; a damaged file is moved aside and a fresh one is written with everything the
// game holds. Without a thread (tests, tools) each Submit writes before it returns.
//
// Thread contract: Submit, Retry, Wait, Failure and HasUnwritten are called from the game's thread;
// the database is touched only by the writer (or, without a thread, inside Submit and Retry).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/storage/prefs_batch.hpp"
#include "platform/storage/save_failure.hpp"
#include "platform/storage/sqlite_database.hpp"

namespace driftwood::platform {

class PrefsWriter {
  public:
    using Values = std::map<std::string, MemoryPrefsStore::Value, std::less<>>;

    // `onDisk` is what the file holds now.
    PrefsWriter(std::unique_ptr<SqliteDatabase> db, Values onDisk, bool threaded);
    // Writes what is waiting (one attempt) and stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    void Submit(PrefsBatch batch);
    // Tries a failed save again (nothing when none is waiting).
    void Retry();
    // Until nothing is being written; true when every submitted change is on disk.
    bool Wait();

    // The cause of the last failed attempt, while its changes are still unwritten.
    std::optional<SaveFailure> Failure() const;
    bool HasUnwritten() const;
    // Saves committed so far.
    std::uint64_t Written() const;

    // Runs on the writer: see SqliteDatabase::SetFaultHook. Set before the first Submit.
    void SetFaultHook(SqliteDatabase::FaultHook hook);

  private:
    void Run();
    // One attempt at the waiting batch; called with the lock held, releases it while writing.
    void WriteOnce(std::unique_lock<std::mutex>& lock);
    std::optional<SaveFailure> WriteAndRecover(const PrefsBatch& batch);

    std::unique_ptr<SqliteDatabase> _db;
    SqliteDatabase::FaultHook _faultHook;
    // What the file should hold once everything taken so far is written (writer side only).
    Values _mirror;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<PrefsBatch> _waiting;
    bool _attemptWanted = false;
    bool _writing = false;
    bool _stop = false;
    std::optional<SaveFailure> _failure;
    std::uint64_t _written = 0;
    std::thread _thread;
};

}  // namespace driftwood::platform
