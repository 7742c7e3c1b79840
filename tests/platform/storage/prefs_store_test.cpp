// The PrefsStore contract, held by both backends, before and after the SQLite one goes to disk and back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/memory_prefs_store.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"

namespace driftwood::platform {
namespace {

using ::testing::ElementsAre;
using namespace std::string_literals;

// Multi-byte UTF-8, quotes, a newline and an embedded NUL.
const std::string TrickyText = "caf\xc3\xa9 \"quoted\"\n\0tail"s;

// Gives the typed tests two views of one backend: Store() is the live store and Persisted() is
// what a save keeps. Here both are the same object, so a test looping over the two checks it
// twice.
struct MemoryBackend {
    MemoryPrefsStore store;
    PrefsStore& Store() { return store; }
    // Nothing to persist: the memory store is its own saved form.
    PrefsStore& Persisted() { return store; }
};

struct SqliteBackend {
    // The pid keeps test processes running side by side apart. current_test_info() is null outside
    // a running test, so a backend may only be built as part of a fixture or inside a test body.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("driftwood-prefs-contract-" + std::to_string(getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<SqlitePrefsStore> store;
    std::unique_ptr<SqlitePrefsStore> reopened;

    // A run that died earlier may have left a folder under the same pid and name, and its keys
    // would break the tests that expect an empty store. Open makes the folder itself.
    SqliteBackend() {
        std::filesystem::remove_all(dir);
        store = SqlitePrefsStore::Open(dir / "prefs.sqlite").store;
    }
    // Both connections are closed by hand, since members are destroyed only after this body and
    // the folder must not go while the file is open.
    ~SqliteBackend() {
        store.reset();
        reopened.reset();
        std::filesystem::remove_all(dir);
    }
    PrefsStore& Store() { return *store; }
    // Flushes, then reads the file back through a second connection.
    PrefsStore& Persisted() {
        EXPECT_TRUE(store->Flush());
        // Each call replaces the second connection, so a reference from an earlier call is dead
        // once this runs again.
        reopened = SqlitePrefsStore::Open(dir / "prefs.sqlite").store;
        return *reopened;
    }
};

template <class Backend>
class PrefsStoreContract : public ::testing::Test {
  protected:
    Backend backend;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PrefsStoreContract, Backends);

TYPED_TEST(PrefsStoreContract, MissingKeysGiveDefaults) {
    PrefsStore& store = this->backend.Store();
    EXPECT_FALSE(store.HasKey("nothing"));
    EXPECT_EQ(store.GetInt("nothing"), 0);
    EXPECT_EQ(store.GetInt("nothing", 42), 42);
    EXPECT_EQ(store.GetString("nothing"), "");
    EXPECT_EQ(store.GetString("nothing", "fallback"), "fallback");
    EXPECT_EQ(store.Kind("nothing"), std::nullopt);
    // Checked after the reads: one that stored its default would show up here as a key.
    EXPECT_TRUE(store.Keys().empty());
}

TYPED_TEST(PrefsStoreContract, ValuesSurviveWithTheirKinds) {
    PrefsStore& store = this->backend.Store();
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetString("empty", "");
    store.SetString("text", TrickyText);

    // Persisted() runs once, while the list is built, so the live store is also read after its
    // flush.
    for (PrefsStore* view : {&store, &this->backend.Persisted()}) {
        EXPECT_EQ(view->GetInt("min"), INT_MIN);
        EXPECT_EQ(view->GetInt("max"), INT_MAX);
        EXPECT_TRUE(view->HasKey("empty"));
        EXPECT_EQ(view->GetString("empty", "default"), "");
        EXPECT_EQ(view->GetString("text"), TrickyText);
        EXPECT_EQ(view->Kind("max"), PrefKind::Int);
        EXPECT_EQ(view->Kind("empty"), PrefKind::String);
        EXPECT_THAT(view->Keys(), ElementsAre("empty", "max", "min", "text"));
    }
}

TYPED_TEST(PrefsStoreContract, LastSetWinsAcrossKinds) {
    PrefsStore& store = this->backend.Store();
    store.SetInt("a", 3);
    store.SetString("a", "three");
    store.SetString("b", "two");
    store.SetInt("b", 2);

    for (PrefsStore* view : {&store, &this->backend.Persisted()}) {
        EXPECT_EQ(view->Kind("a"), PrefKind::String);
        EXPECT_EQ(view->GetString("a"), "three");
        // The int 3 set first must be gone, not hidden behind the string: a store keeping both
        // kinds would give 3 here instead of -1.
        EXPECT_EQ(view->GetInt("a", -1), -1) << "an int read of a string key gives the default";
        EXPECT_EQ(view->Kind("b"), PrefKind::Int);
        EXPECT_EQ(view->GetInt("b"), 2);
        EXPECT_EQ(view->GetString("b", "none"), "none");
        EXPECT_THAT(view->Keys(), ElementsAre("a", "b"));
    }
}

TYPED_TEST(PrefsStoreContract, DeletesRemoveKeys) {
    PrefsStore& store = this->backend.Store();
    store.SetInt("keep", 1);
    store.SetInt("drop", 2);
    store.DeleteKey("drop");
    store.DeleteKey("never-set");
    EXPECT_THAT(this->backend.Persisted().Keys(), ElementsAre("keep"));

    // The wipe and the new key go into one save, and their order counts: "keep" is gone from the
    // file, while "after", set later, stays.
    store.DeleteAll();
    store.SetString("after", "x");
    PrefsStore& persisted = this->backend.Persisted();
    EXPECT_THAT(persisted.Keys(), ElementsAre("after"));
    EXPECT_FALSE(persisted.HasKey("keep"));
}

TEST(MemoryPrefsStore, FlushCanBeMadeToFail) {
    MemoryPrefsStore store;
    EXPECT_TRUE(store.Flush());
    store.SetFlushFails(true);
    EXPECT_FALSE(store.Flush());
    store.SetFlushFails(false);
    EXPECT_TRUE(store.Flush());
    // The failed flush counts too: true, false, true makes 3.
    EXPECT_EQ(store.FlushCount(), 3u);
}

}  // namespace
}  // namespace driftwood::platform
