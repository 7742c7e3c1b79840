// PrefsWriter: the queue of one merged save, the writer thread, and recovery from a damaged file.
#include "platform/storage/prefs_writer.hpp"

#include "platform/log/log.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"

namespace driftwood::platform {

// Collects submitted batches in a single waiting slot and writes them to the database, on a thread
// of its own or, without one, inside the call. Submit and Retry ask for an attempt through
// _attemptWanted, WriteOnce carries it out, and WriteAndRecover does the database work with the
// mutex released. A failed batch goes back into the slot until the next request. The mutex guards
// the queue state, and _changed wakes both the writer and Wait.
PrefsWriter::PrefsWriter(std::unique_ptr<SqliteDatabase> db, Values onDisk, bool threaded)
    : _db(std::move(db)), _mirror(std::move(onDisk)) {
    if (threaded) _thread = std::thread([this] { Run(); });
}

PrefsWriter::~PrefsWriter() {
    {
        std::unique_lock lock(_mutex);
        _stop = true;
        if (!_thread.joinable() && _waiting && _attemptWanted) WriteOnce(lock);
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
}

void PrefsWriter::SetFaultHook(SqliteDatabase::FaultHook hook) {
    std::lock_guard lock(_mutex);
    _faultHook = hook;
    if (_db) _db->SetFaultHook(std::move(hook));
}

void PrefsWriter::Submit(PrefsBatch batch) {
    std::unique_lock lock(_mutex);
    if (_waiting)
        _waiting->Merge(std::move(batch));
    else
        _waiting = std::move(batch);
    _attemptWanted = true;
    if (_thread.joinable())
        _changed.notify_all();
    else
        WriteOnce(lock);
}

void PrefsWriter::Retry() {
    std::unique_lock lock(_mutex);
    if (!_waiting) return;
    _attemptWanted = true;
    if (_thread.joinable())
        _changed.notify_all();
    else
        WriteOnce(lock);
}

bool PrefsWriter::Wait() {
    std::unique_lock lock(_mutex);
    // A failed batch stays in _waiting with _attemptWanted false. Testing both lets Wait return
    // false then, instead of blocking until someone asks for another attempt.
    _changed.wait(lock, [this] { return !_writing && (!_waiting || !_attemptWanted); });
    return !_waiting;
}

std::optional<SaveFailure> PrefsWriter::Failure() const {
    std::lock_guard lock(_mutex);
    return _failure;
}

bool PrefsWriter::HasUnwritten() const {
    std::lock_guard lock(_mutex);
    return _waiting.has_value() || _writing;
}

std::uint64_t PrefsWriter::Written() const {
    std::lock_guard lock(_mutex);
    return _written;
}

void PrefsWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stop || (_waiting && _attemptWanted); });
        // Checked before _stop, so a requested write still happens during shutdown. WriteOnce
        // clears _attemptWanted, so a failing write is not repeated in a loop.
        if (_waiting && _attemptWanted) {
            WriteOnce(lock);
            continue;
        }
        if (_stop) return;
    }
}

void PrefsWriter::WriteOnce(std::unique_lock<std::mutex>& lock) {
    // Emptying the slot under the lock lets a Submit during the write start a new batch there.
    PrefsBatch batch = std::move(*_waiting);
    _waiting.reset();
    _attemptWanted = false;
    _writing = true;
    lock.unlock();

    // Done before the write so that recovery includes this batch. If the write fails, the batch is
    // applied again on the next attempt, which leaves the same values.
    batch.ApplyTo(_mirror);
    std::optional<SaveFailure> failure = WriteAndRecover(batch);

    lock.lock();
    _writing = false;
    if (failure) {
        // Older changes go under whatever was submitted meanwhile: the newest values win.
        if (_waiting) batch.Merge(std::move(*_waiting));
        _waiting = std::move(batch);
        // Logged only when the cause changes: three disk-full failures in a row give one error
        // line.
        if (!_failure || _failure->cause != failure->cause)
            Log::Error("prefs: {}; the game keeps its changes and tries again with the next save",
                       failure->Summary());
        _failure = std::move(failure);
    } else {
        if (_failure) Log::Info("prefs: saving to {} works again", _db ? _db->Path().string() : "");
        _failure.reset();
        ++_written;
    }
    _changed.notify_all();
}

std::optional<SaveFailure> PrefsWriter::WriteAndRecover(const PrefsBatch& batch) {
    if (!_db) {
        SaveFailure failure{SaveFailure::Cause::Damaged, "no database is open", ""};
        return failure;
    }
    std::optional<SaveFailure> failure = _db->Write(batch);
    if (!failure || failure->cause != SaveFailure::Cause::Damaged) return failure;

    // The file broke under us: keep it for a look, and write everything into a fresh one.
    const std::filesystem::path path = _db->Path();
    // The database object is released before its file is moved and the path reopened; path is a
    // copy, so it outlives the object.
    _db.reset();
    auto moved = SqlitePrefsStore::MoveAside(path);
    auto reopened = SqliteDatabase::Open(path);
    if (!moved || !reopened.db) {
        // Returning the failure makes WriteOnce queue the batch again. If reopening failed as
        // well, _db stays null and later attempts end at the check at the top.
        failure->detail += "; it could not be replaced";
        if (reopened.db) _db = std::move(reopened.db);
        if (_db) _db->SetFaultHook(_faultHook);
        return failure;
    }
    _db = std::move(reopened.db);
    _db->SetFaultHook(_faultHook);
    PrefsBatch everything;
    everything.clearAll = true;
    // The batch holds only recent changes, so a new file needs the whole mirror: with a and b
    // saved and only b changed, both are written.
    for (const auto& [key, value] : _mirror) everything.changes.emplace(key, value);
    Log::Error("prefs: {} was damaged ({}); kept as {}, and the game was saved into a new file",
               path.string(), failure->detail, moved->string());
    return _db->Write(everything);
}

}  // namespace driftwood::platform
