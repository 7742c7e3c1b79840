// AppServices: what OpenURL hands to the launcher, the real detached launcher, the device identifier.
#include "platform/services/app_services.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "platform/log/capturing_log_sink.hpp"
#include "platform/storage/memory_prefs_store.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"

namespace driftwood::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The fixture builds an AppServices over an in-memory prefs store and swaps its launcher for a
// recorder, so OpenURL is judged by its result, its warnings and the argv it hands over, with no
// program started. The identifier tests look into the same prefs store to see what was written
// there. Tests that need the real launcher or a database on disk stand outside the fixture and
// clean up their own temporary files.
class AppServicesTest : public ::testing::Test {
  protected:
    // Declared before services, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the store is there for the whole life of its user.
    MemoryPrefsStore prefs;
    AppServices services{prefs};
    std::vector<std::vector<std::string>> launched;

    void SetUp() override {
        // Returning true stands for a launch that worked, so in the fixture's tests OpenURL's
        // result depends on the address check alone unless a test sets another launcher.
        services.SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
};

TEST_F(AppServicesTest, OpenURLPassesTheAddressAsOneArgument) {
    // Full of characters a shell would act on, but with no space, which OpenURL refuses. Matching
    // it as a single argv element shows that it is neither split, quoted nor escaped on the way.
    const std::string tricky = "https://example.com/a?b=1&c=$(reboot);d='x'|cat`id`";
    EXPECT_TRUE(services.OpenURL(tricky));
    EXPECT_TRUE(services.OpenURL("mailto:crew@example.com"));
    EXPECT_THAT(launched, ElementsAre(ElementsAre("xdg-open", tricky),
                                      ElementsAre("xdg-open", "mailto:crew@example.com")));
}

TEST_F(AppServicesTest, OpenURLOpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The rows vary one thing at a time: letter case of the scheme, other schemes, paths and
    // options posing as addresses, a scheme with nothing after it, and whitespace at the front or
    // inside. "httpx" is there because a check for the prefix "http" alone would let it through.
    const Case cases[] = {
        {"http://example.com", true},
        {"HTTPS://Example.com/Terms", true},
        {"mailto:a@b.c", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nfile:///etc", false},
        {" https://example.com", false},
        {"httpx://example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // One fixture object serves all rows, so launches from the row before must go or the count
        // below would add up.
        launched.clear();
        ScopedLogCapture log(false);
        EXPECT_EQ(services.OpenURL(c.url), c.opens);
        // A refused address must not reach the launcher at all, and it leaves exactly one warning;
        // an accepted one leaves one launch and no warning.
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(log.Count(LogLevel::Warn), c.opens ? 0u : 1u);
    }
}

TEST_F(AppServicesTest, OpenURLReportsALauncherThatFailed) {
    // Replaces the recorder from SetUp. The address used below is one OpenURL accepts, so the
    // false result and the warning can only come from the launcher.
    services.SetLauncher([](const std::vector<std::string>&) { return false; });
    ScopedLogCapture log(false);
    EXPECT_FALSE(services.OpenURL("https://example.com"));
    EXPECT_EQ(log.Count(LogLevel::Warn), 1u);
}

// The real launcher: the program runs, and no child is left for us to wait on.
TEST(AppServicesSpawn, SpawnDetachedRunsTheProgramWithoutLeavingAChild) {
    // The process id in the name keeps test processes running side by side from seeing each
    // other's marker.
    const fs::path marker = fs::temp_directory_path() / ("driftwood-spawn-" + std::to_string(getpid()));
    // A leftover marker would let the test pass without touch having run.
    fs::remove(marker);
    ASSERT_TRUE(AppServices::SpawnDetached({"touch", marker.string()}));
    // With WNOHANG, waitpid gives 0 for a child still running and a pid for one that has ended.
    // Only -1 with ECHILD means the process has no children, so this also relies on no other test
    // in the process leaving one behind.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // The grandchild is no longer ours to wait for, so look for its work instead.
    for (int i = 0; i < 500 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 500 waits of 10 ms, about five seconds, so a program that
    // never ran fails here instead of hanging the test.
    EXPECT_TRUE(fs::exists(marker));
    fs::remove(marker);

    ScopedLogCapture log(false);
    // A program that cannot be started has to be reported back to the caller, with its name in the
    // warning. An empty argv names no program and is refused as well.
    EXPECT_FALSE(AppServices::SpawnDetached({"driftwood-no-such-program"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "driftwood-no-such-program"));
    EXPECT_FALSE(AppServices::SpawnDetached({}));
}

TEST_F(AppServicesTest, DeviceIdentifierIsMadeOnceAndKept) {
    const std::string id = services.DeviceIdentifier();
    // The pattern is that of a version 4 UUID in lower case: the third group starts with 4, and
    // the fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(services.DeviceIdentifier(), id);
    // Read from the store itself, since the repeated call above would also pass if the id were
    // merely remembered in the object.
    EXPECT_EQ(prefs.GetString(AppServices::DeviceIdKey), id);

    AppServices other(prefs);
    EXPECT_EQ(other.DeviceIdentifier(), id) << "a second instance reads the stored one";

    // A fresh store yields a different id, so the id belongs to the store and is not derived from
    // the machine.
    MemoryPrefsStore elsewhere;
    EXPECT_NE(AppServices(elsewhere).DeviceIdentifier(), id);
}

TEST_F(AppServicesTest, DeviceIdentifierReplacesAMalformedStoredValue) {
    // With every random bit set the new id is predictable: all f, except that the version digit is
    // forced to 4 and the top two variant bits to binary 10, which turns the f at the start of the
    // fourth group into b.
    services.SetEntropySource([] { return ~0ull; });
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two would have different types and the braced list could not be deduced. The second writer
    // stores an integer under the key, so the wrong kind is covered as well as wrong text.
    for (auto store : {+[](PrefsStore& p) { p.SetString(AppServices::DeviceIdKey, "not-a-uuid"); },
                       +[](PrefsStore& p) { p.SetInt(AppServices::DeviceIdKey, 12); }}) {
        store(prefs);
        ScopedLogCapture log(false);
        EXPECT_EQ(services.DeviceIdentifier(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
        EXPECT_EQ(prefs.Kind(AppServices::DeviceIdKey), PrefKind::String);
    }
}

TEST(AppServicesDevice, DeviceIdentifierSurvivesReopeningTheStore) {
    const fs::path dir = fs::temp_directory_path() / ("driftwood-device-id-" + std::to_string(getpid()));
    // A database left by an earlier process with the same id would supply its own identifier.
    fs::remove_all(dir);
    std::string id;
    {
        auto store = SqlitePrefsStore::Open(dir / "prefs.sqlite").store;
        ASSERT_TRUE(store);
        // The AppServices is a temporary and gone after this line, so the id can reach the second
        // half of the test only through the file.
        id = AppServices(*store).DeviceIdentifier();
        ASSERT_TRUE(store->Flush());
    }
    auto store = SqlitePrefsStore::Open(dir / "prefs.sqlite").store;
    ASSERT_TRUE(store);
    EXPECT_EQ(AppServices(*store).DeviceIdentifier(), id);
    // Closes the database before its directory is deleted.
    store.reset();
    fs::remove_all(dir);
}

TEST_F(AppServicesTest, VersionAndQuit) {
    EXPECT_EQ(services.AppVersion(), DRIFTWOOD_VERSION);
    EXPECT_FALSE(services.AppVersion().empty());
    EXPECT_FALSE(services.QuitRequested());
    // Quit only raises a flag that the caller has to poll; the process carries on, as the next
    // line shows.
    services.Quit();
    EXPECT_TRUE(services.QuitRequested());
}

}  // namespace
}  // namespace driftwood::platform
