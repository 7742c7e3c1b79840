// Saves off the game's thread: queued saves collapse into the newest, a writer killed at any step
// leaves the last whole save, a damaged file is replaced with everything the game holds, and every
// cause of a failed save is told and retried.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/storage/sqlite_prefs_store.hpp"
#include "support/scratch_dir.hpp"

namespace driftwood::platform {
namespace {

namespace fs = std::filesystem;
using Cause = SaveFailure::Cause;

class PrefsWriterTest : public ::testing::Test {
  protected:
    driftwood::testing::ScratchDir scratch{"driftwood-writer"};
    fs::path dir = scratch.path();
    fs::path path = dir / "prefs.sqlite";

    // Without threaded, Flush writes before it returns and its result is that of the write; with
    // it, Flush only queues and WaitForWrites tells when the file is up to date.
    std::unique_ptr<SqlitePrefsStore> OpenStore(bool threaded = false) {
        SqlitePrefsStore::OpenOptions options;
        options.writerThread = threaded;
        auto result = SqlitePrefsStore::Open(path, options);
        EXPECT_TRUE(result) << result.message;
        return std::move(result.store);
    }

    int BrokenFiles() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // The rfind with position 0 is a starts-with test. A journal moved along with its
            // database carries the same prefix, so it is left out: one damaged file counts as 1,
            // not 2.
            if (name.rfind("prefs.sqlite.broken-", 0) == 0 && name.find("-journal") == std::string::npos) ++n;
        }
        return n;
    }
};

// Stamps one save with its number in four keys so that a mix of two saves can be seen. Generation
// 1 gives 2000 times 'b', and 27 gives 'b' again, as 27 % 26 is 1; the ints tell those apart.
void SetGeneration(PrefsStore& store, int generation) {
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, generation);
    store.SetString("text", std::string(2000, static_cast<char>('a' + generation % 26)));
}

// The three keys of one save are always from the same save.
void ExpectOneWholeSave(const PrefsStore& store, int atLeast) {
    const int a = store.GetInt("a", -1);
    EXPECT_GE(a, atLeast);
    EXPECT_EQ(store.GetInt("b", -1), a);
    EXPECT_EQ(store.GetInt("c", -1), a);
    if (a >= 0) {
        EXPECT_EQ(store.GetString("text"), std::string(2000, static_cast<char>('a' + a % 26)));
    }
}

TEST_F(PrefsWriterTest, SavesQueuedBehindASlowWriteCollapseIntoTheNewest) {
    auto store = OpenStore(true);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> transactions{0};
    store->SetFaultHook([&](std::string_view step) {
        // Runs on the writer's thread, hence the atomic counter. Just the first transaction waits,
        // so the saves made meanwhile pile up behind it; returning 0 lets the step go on.
        if (step == "begin" && transactions++ == 0) released.wait();
        return 0;
    });
    for (int generation = 1; generation <= 6; ++generation) {
        SetGeneration(*store, generation);
        if (generation == 4) store->DeleteKey("c");
        EXPECT_TRUE(store->Flush()) << "a queued save is not a failed one";
    }
    store->SetInt("c", 6);
    store->Flush();
    EXPECT_TRUE(store->HasPendingChanges());
    release.set_value();
    ASSERT_TRUE(store->WaitForWrites());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_LE(transactions.load(), 2) << "the saves behind the first one were merged into one";
    // Locals go in reverse order, so without this the future and counter the hook refers to would
    // be destroyed before the store that holds the hook. Closing here also means the check below
    // reads the file alone.
    store.reset();
    ExpectOneWholeSave(*OpenStore(), 6);
}

// The writer is killed inside its transaction (before it starts, with a key half written, at the
// commit): the file still holds the save before, whole.
TEST_F(PrefsWriterTest, AWriterKilledAtAnyStepLeavesTheLastWholeSave) {
    for (const char* step : {"begin", "key:b", "key:text", "commit"}) {
        SCOPED_TRACE(step);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Forked while no store is open: a fork copies only the calling thread, so a writer thread
        // started before it would not exist in the child.
        const pid_t child = fork();
        if (child == 0) {
            auto store = OpenStore(true);
            SetGeneration(*store, 1);
            store->Flush();
            // Generation 1 has to be on disk before the hook is set, or the kill could hit that
            // save and leave nothing to fall back on.
            if (!store->WaitForWrites()) _exit(2);
            const std::string target = step;
            store->SetFaultHook([target](std::string_view at) {
                // SIGKILL ends the whole process at once: no destructor runs and SQLite gets no
                // chance to roll back, so the next open has to deal with the unfinished
                // transaction.
                if (at == target) raise(SIGKILL);
                return 0;
            });
            SetGeneration(*store, 2);
            store->Flush();
            store->WaitForWrites();
            _exit(3);  // not reached
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit " << WEXITSTATUS(status);
        ExpectOneWholeSave(*OpenStore(), 1);
        // The check above would also accept a complete generation 2; this one shows that the
        // killed save left nothing behind.
        EXPECT_EQ(OpenStore()->GetInt("a"), 1);
    }
}

// Killed while saving as fast as it can, at whatever point the writer has reached.
TEST_F(PrefsWriterTest, AWriterKilledMidRunLeavesAWholeSave) {
    // The file is kept between rounds while each child counts from 1 again, so after round 0 it
    // may first go back from 20 or more to a low number. The reports are 20, 27, 34, 41 and 48.
    for (int round = 0; round < 5; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            auto store = OpenStore(true);
            for (int generation = 1;; ++generation) {
                SetGeneration(*store, generation);
                store->Flush();
                if (generation == 20 + round * 7) {
                    // The number is sent only once it is on disk, so it is a lower bound for what
                    // the parent may find. The child then goes on saving until it is killed.
                    store->WaitForWrites();
                    [[maybe_unused]] const auto n = write(pipeFds[1], &generation, sizeof generation);
                }
            }
        }
        // With the parent's copy of the write end closed, a child that dies early ends the read
        // with 0 bytes instead of leaving it blocked.
        close(pipeFds[1]);
        int reported = 0;
        ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(pipeFds[0]);
        ExpectOneWholeSave(*OpenStore(), reported);
    }
}

TEST_F(PrefsWriterTest, AFileDamagedUnderTheGameIsReplacedWithEverythingItHolds) {
    auto store = OpenStore();
    SetGeneration(*store, 1);
    // Set once and not again, so it is no pending change at the second save: it can reach the new
    // file only from memory.
    store->SetString("name", "Player1234");
    ASSERT_TRUE(store->Flush());
    const auto size = fs::file_size(path);
    // Opening with ios::in as well keeps the file from being truncated, so its bytes are
    // overwritten in place under the store's open connection and the size stays the same.
    std::ofstream(path, std::ios::binary | std::ios::in) << std::string(size, '\x5a');

    SetGeneration(*store, 2);
    EXPECT_TRUE(store->Flush()) << "the fresh file took the save";
    EXPECT_EQ(BrokenFiles(), 1);
    store.reset();
    auto fresh = OpenStore();
    ExpectOneWholeSave(*fresh, 2);
    EXPECT_EQ(fresh->GetString("name"), "Player1234") << "keys the last save did not touch are there too";
}

// A damaged index page (the case that used to open and then fail every save): the check on open
// finds it, the file is kept aside and every key the table still held is in the new file.
TEST_F(PrefsWriterTest, OpenFindsADamagedPageKeepsTheFileAndWhatItHeld) {
    {
        auto store = OpenStore();
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'k'));
        ASSERT_TRUE(store->Flush());
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const int indexPage = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // SQLite numbers pages from 1, so with 4096-byte pages page 3 would start at 8192. The
        // first 8 bytes of the page stay, and 8 + 4000 = 4008 keeps the damage inside it, leaving
        // the table's pages whole.
        file.seekp(static_cast<std::streamoff>(indexPage - 1) * 4096 + 8);
        file << std::string(4000, '\x07');
    }

    auto result = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(result) << result.message;
    ASSERT_TRUE(result.store->Recovered());
    EXPECT_NE(result.store->RecoveryReason().find("integrity"), std::string::npos);
    EXPECT_EQ(BrokenFiles(), 1);
    result.store->SetInt("after", 1);
    EXPECT_TRUE(result.store->Flush()) << "saves work again";
    result.store.reset();
    auto fresh = OpenStore();
    EXPECT_EQ(fresh->Keys().size(), 401u);
    EXPECT_EQ(fresh->GetString("key399"), std::string(40, 'k'));
}

// Each cause, as SQLite reports it, is classified, told, kept for the retry, and cleared once a
// retry works.
TEST_F(PrefsWriterTest, EachFailedSaveCauseIsToldAndRetried) {
    struct Case {
        int rc;
        Cause cause;
        const char* says;
    };
    for (const Case& c : {Case{SQLITE_FULL, Cause::DiskFull, "disk space"},
                          Case{SQLITE_READONLY, Cause::ReadOnly, "writable disk"},
                          Case{SQLITE_PERM, Cause::NoPermission, "write access"},
                          Case{SQLITE_BUSY, Cause::Locked, "other program"},
                          Case{SQLITE_IOERR, Cause::Other, "save folder"}}) {
        SCOPED_TRACE(c.says);
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto store = OpenStore();
        SetGeneration(*store, 1);
        ASSERT_TRUE(store->Flush());
        bool failing = true;
        store->SetFaultHook([&](std::string_view step) { return failing && step == "commit" ? c.rc : 0; });
        SetGeneration(*store, 2);
        EXPECT_FALSE(store->Flush());
        ASSERT_TRUE(store->WriteFailure());
        EXPECT_EQ(store->WriteFailure()->cause, c.cause);
        const std::string message = store->WriteFailure()->PlayerMessage();
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find("keeps trying"), std::string::npos) << message;
        EXPECT_NE(store->WriteFailure()->Summary().find(path.string()), std::string::npos);
        EXPECT_TRUE(store->HasPendingChanges());
        ExpectOneWholeSave(*SqlitePrefsStore::Open(path).store, 1);

        // The changes of the failed save still count as unsaved, so Flush must try again and not
        // report success for want of new ones.
        EXPECT_FALSE(store->Flush()) << "retrying with nothing new still fails";
        failing = false;
        EXPECT_TRUE(store->Flush()) << "and works once the cause is gone";
        EXPECT_FALSE(store->WriteFailure());
        ExpectOneWholeSave(*SqlitePrefsStore::Open(path).store, 2);
    }
}

TEST_F(PrefsWriterTest, AnotherProgramHoldingTheFileIsToldAsLocked) {
    auto store = OpenStore();
    SetGeneration(*store, 1);
    ASSERT_TRUE(store->Flush());
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    SetGeneration(*store, 2);
    EXPECT_FALSE(store->Flush());
    ASSERT_TRUE(store->WriteFailure());
    EXPECT_EQ(store->WriteFailure()->cause, Cause::Locked);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush());
}

// A real full disk and a real read-only disk: a tiny tmpfs in a mount namespace of a child of its
// own (so nothing outside it ever sees the mount). Skipped where the test may not mount.
TEST_F(PrefsWriterTest, ARealFullDiskAndARealReadOnlyDiskAreToldAsSuch) {
    // Works by exit code, as a failed expectation in the child would not reach the parent: 0, 1, 4
    // and 5 are results, with 1 set for the full disk and 4 for the read-only one; 10, 11 and 78
    // mean a setup step failed, 77 no right to mount.
    const pid_t child = fork();
    if (child == 0) {
        // The order matters: own namespace first, then the mounts made private so nothing spreads
        // back, then the tmpfs over the test's folder.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=96k") != 0)
            _exit(77);
        int code = 0;
        {
            // The block closes the store before the remount, which the kernel refuses while a file
            // is open for writing.
            auto store = SqlitePrefsStore::Open(path).store;
            if (!store) _exit(10);
            SetGeneration(*store, 1);
            if (!store->Flush()) _exit(10);
        }
        {
            // The save's disk turned read-only between two runs.
            if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=96k") != 0) _exit(78);
            auto store = SqlitePrefsStore::Open(path).store;
            // Opening a save on a read-only disk has to work; the refusal is expected from the
            // write.
            if (!store) _exit(11);
            SetGeneration(*store, 2);
            const auto readOnly = store->Flush() ? std::nullopt : store->WriteFailure();
            if (!readOnly || readOnly->cause != Cause::ReadOnly) code |= 4;
        }
        if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, "size=96k") != 0) _exit(78);
        {
            auto store = SqlitePrefsStore::Open(dir / "full.sqlite").store;
            if (!store) _exit(10);
            // Each turn saves what the turn before set. 64 values of 8000 bytes come to 512000,
            // far over the 96k disk, so a Flush fails long before the loop runs out.
            for (int i = 0; i < 64 && store->Flush(); ++i)
                store->SetString("k" + std::to_string(i), std::string(8000, 'x'));
            const auto failure = store->WriteFailure();
            if (!failure || failure->cause != Cause::DiskFull) code |= 1;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no permission to mount a tmpfs here";
    ASSERT_LT(WEXITSTATUS(status), 8) << "the child could not set the disks up";
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "a full disk is told as full";
    EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "a read-only disk is told as read-only";
    ASSERT_LT(WEXITSTATUS(status), 8) << "the child could not set the disks up";
}

}  // namespace
}  // namespace driftwood::platform
