// SqlitePrefsStore on a real file: whole-or-absent saves, bad files, moving them aside.
#include "platform/storage/sqlite_prefs_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/log/capturing_log_sink.hpp"
#include "support/scratch_dir.hpp"

namespace driftwood::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Byte for byte, with no line-end translation; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A second, raw connection: what another process would see on disk, and a way to interfere.
class RawDb {
  public:
    explicit RawDb(const fs::path& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(_db); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        // The message comes from SQLite's allocator and so goes back through sqlite3_free, which
        // takes null for the case without an error.
        sqlite3_free(error);
    }

  private:
    sqlite3* _db = nullptr;
};

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    driftwood::testing::ScratchDir scratch{"driftwood-sqlite-prefs"};
    fs::path dir = scratch.path();
    fs::path path = dir / "prefs.sqlite";

    // Each call is a connection of its own that loads from disk, so the tests also use it to see
    // what a live store has really saved.
    std::unique_ptr<SqlitePrefsStore> OpenStore() {
        auto result = SqlitePrefsStore::Open(path);
        EXPECT_TRUE(result) << result.message;
        return std::move(result.store);
    }
};

TEST_F(SqlitePrefsStoreTest, OnlyFlushedChangesReachTheFile) {
    auto store = OpenStore();
    store->SetInt("level", 3);
    store->SetString("user", "{\"id\":\"x\"}");
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());

    // One change of each sort, an update, a delete and a new key, all held in memory: the second
    // store must see none of them.
    store->SetInt("level", 4);
    store->DeleteKey("user");
    store->SetString("later", "not yet");
    {
        auto disk = OpenStore();
        EXPECT_EQ(disk->GetInt("level"), 3);
        EXPECT_EQ(disk->GetString("user"), "{\"id\":\"x\"}");
        EXPECT_FALSE(disk->HasKey("later"));
    }
    ASSERT_TRUE(store->Flush());
    store.reset();

    auto disk = OpenStore();
    EXPECT_EQ(disk->GetInt("level"), 4);
    EXPECT_THAT(disk->Keys(), ElementsAre("later", "level"));
}

TEST_F(SqlitePrefsStoreTest, OpenCreatesMissingFolders) {
    const fs::path nested = dir / "a" / "b" / "prefs.sqlite";
    auto result = SqlitePrefsStore::Open(nested);
    ASSERT_TRUE(result) << result.message;
    result.store->SetInt("x", 1);
    EXPECT_TRUE(result.store->Flush());
    EXPECT_TRUE(fs::is_regular_file(nested));
}

// A statement failing after others have run must undo them all and keep every change for the retry.
TEST_F(SqlitePrefsStoreTest, FailedStatementRollsBackTheWholeSave) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetString("b", "one");
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Flush());

    RawDb saboteur(path);
    // RAISE(ABORT) undoes just the statement that fired it and leaves the transaction open, so the
    // earlier writes vanish only if the store rolls back itself.
    saboteur.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'm_marker' "
        "BEGIN SELECT RAISE(ABORT, 'marker refused'); END");

    // Keys are written in order, so a, b and c are already written when m_marker fails.
    store->SetInt("a", 2);
    store->SetString("b", "two");
    store->DeleteKey("c");
    store->SetInt("m_marker", 9);
    {
        ScopedLogCapture log(false);
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "marker refused")) << "the log says why";
    }
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("a"), 2) << "memory keeps the new values";
    {
        // The reads go through a new store, as the first one answers from memory and would show 2
        // and "two".
        auto disk = OpenStore();
        EXPECT_EQ(disk->GetInt("a"), 1);
        EXPECT_EQ(disk->GetString("b"), "one");
        EXPECT_EQ(disk->GetInt("c"), 3);
        EXPECT_FALSE(disk->HasKey("m_marker"));
    }

    saboteur.Exec("DROP TRIGGER refuse");
    // No value is set again: the four changes must come from what the failed save kept, the delete
    // of c among them.
    ASSERT_TRUE(store->Flush());
    auto disk = OpenStore();
    EXPECT_EQ(disk->GetInt("a"), 2);
    EXPECT_EQ(disk->GetString("b"), "two");
    EXPECT_FALSE(disk->HasKey("c"));
    EXPECT_EQ(disk->GetInt("m_marker"), 9);
}

// A reader holding the file makes the COMMIT itself fail (busy): the same promise holds there.
TEST_F(SqlitePrefsStoreTest, FailedCommitKeepsThePreviousSave) {
    auto store = OpenStore();
    store->SetInt("gold", 10);
    ASSERT_TRUE(store->Flush());

    store->SetInt("gold", 20);
    store->DeleteAll();
    store->SetInt("fresh", 1);
    {
        RawDb reader(path);
        // The read inside BEGIN keeps a shared lock until COMMIT. A writer can still prepare its
        // changes under it but cannot get the exclusive lock the commit needs, while other
        // readers, like the store opened below, get in.
        reader.Exec("BEGIN; SELECT count(*) FROM prefs;");
        ScopedLogCapture log(false);
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        auto disk = OpenStore();
        EXPECT_THAT(disk->Keys(), ElementsAre("gold"));
        EXPECT_EQ(disk->GetInt("gold"), 10);
        reader.Exec("COMMIT");
    }
    ASSERT_TRUE(store->Flush());
    EXPECT_THAT(OpenStore()->Keys(), ElementsAre("fresh"));
}

TEST_F(SqlitePrefsStoreTest, OpenTellsABadFileFromAnUnreachableOne) {
    struct Case {
        const char* name;
        // Builds the bad path in an empty folder and returns what Open is to be given; the folder
        // is remade for each case.
        std::function<fs::path(const fs::path& dir)> make;
        SqlitePrefsStore::OpenError expected;
    };
    const Case cases[] = {
        {"text file",
         [](const fs::path& d) {
             WriteFile(d / "prefs.sqlite", std::string(4096, 'x'));
             return d / "prefs.sqlite";
         },
         SqlitePrefsStore::OpenError::NotADatabase},
        {"damaged database",
         [](const fs::path& d) {
             // The length is passed because the signature's 16th byte is a NUL, at which a plain
             // string would stop. With it the file looks like a database from its first bytes and
             // fails only on what follows.
             WriteFile(d / "prefs.sqlite", std::string("SQLite format 3\0", 16) + std::string(8192, '\x7f'));
             return d / "prefs.sqlite";
         },
         SqlitePrefsStore::OpenError::NotADatabase},
        {"prefs table of another shape",
         [](const fs::path& d) {
             // A real SQLite file with a table of the right name but without the key column, so
             // neither the header nor the table name gives it away. The temporary closes its
             // connection at the end of the statement.
             RawDb(d / "prefs.sqlite").Exec("CREATE TABLE prefs(name TEXT, value BLOB)");
             return d / "prefs.sqlite";
         },
         SqlitePrefsStore::OpenError::NotADatabase},
        {"path is a folder",
         [](const fs::path& d) {
             fs::create_directories(d / "prefs.sqlite");
             return d / "prefs.sqlite";
         },
         SqlitePrefsStore::OpenError::CannotOpen},
        {"parent is a file",
         [](const fs::path& d) {
             // A regular file stands where a folder is needed, so the creation of missing folders
             // in Open cannot help.
             WriteFile(d / "data", "not a folder");
             return d / "data" / "prefs.sqlite";
         },
         SqlitePrefsStore::OpenError::CannotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path target = c.make(dir);
        // Only a regular file has bytes to compare. For the folder and for the path below a file
        // this stays empty and the check at the end is skipped.
        const std::string before = fs::is_regular_file(target) ? ReadFile(target) : "";

        ScopedLogCapture log(false);
        const auto result = SqlitePrefsStore::Open(target);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.expected);
        EXPECT_FALSE(result.message.empty());
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(ReadFile(target), before) << "a bad file is left as found";
        }
    }
}

TEST_F(SqlitePrefsStoreTest, MoveAsideNeverReplacesAnEarlierFile) {
    WriteFile(path, "garbage");
    // SQLite ties a journal to its database by name. One left behind could be taken for the
    // journal of the next file created at this path, so it must move along under the new name.
    WriteFile(path.string() + "-journal", "stale journal");
    WriteFile(dir / "prefs.sqlite.broken-20240101-000000", "first");
    WriteFile(dir / "prefs.sqlite.broken-20240101-000000-1", "second");

    ScopedLogCapture log(false);
    const auto moved = SqlitePrefsStore::MoveAside(path, "20240101-000000");
    ASSERT_TRUE(moved);
    // The plain name is taken and so is -1, so the count goes on to -2.
    EXPECT_EQ(*moved, dir / "prefs.sqlite.broken-20240101-000000-2");
    EXPECT_EQ(ReadFile(*moved), "garbage");
    EXPECT_EQ(ReadFile(moved->string() + "-journal"), "stale journal");
    EXPECT_EQ(ReadFile(dir / "prefs.sqlite.broken-20240101-000000"), "first");
    EXPECT_EQ(ReadFile(dir / "prefs.sqlite.broken-20240101-000000-1"), "second");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path.string() + "-journal"));

    auto fresh = OpenStore();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->Keys().empty());
}

TEST_F(SqlitePrefsStoreTest, MoveAsideStampsWithTheTimeAndReportsAMissingFile) {
    WriteFile(path, "garbage");
    ScopedLogCapture log(false);
    const auto first = SqlitePrefsStore::MoveAside(path);
    ASSERT_TRUE(first);
    // The pattern has no room for a number at the end, so the first move under a stamp must use
    // the plain name.
    EXPECT_TRUE(
        std::regex_match(first->filename().string(), std::regex(R"(prefs\.sqlite\.broken-\d{8}-\d{6})")))
        << first->filename();

    EXPECT_FALSE(SqlitePrefsStore::MoveAside(path));
}

}  // namespace
}  // namespace driftwood::platform
