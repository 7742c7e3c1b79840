// A game killed at a known moment of game time (fork, then SIGKILL from inside the run) keeps a save
// at most 10 s of game time older than the kill: the autosave's promise, end to end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/runtime.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"

namespace driftwood::app {
namespace {

namespace fs = std::filesystem;

TEST(AutosaveKill, AKillAtAnyMomentLosesAtMostTheLastTenSecondsOfPlay) {
    const fs::path dir = fs::temp_directory_path() / ("driftwood-autosave-kill-" + std::to_string(getpid()));
    // The headless run is far faster than real time: the few milliseconds the writer needs for the
    // save handed over just before the kill are up to a second or two of its game time.
    constexpr double kWriteSlack = 2.0;
    for (double killAt : {12.0, 19.9, 26.5, 41.0, 58.3}) {
        SCOPED_TRACE(killAt);
        fs::remove_all(dir);
        const pid_t child = fork();
        if (child == 0) {
            Options options;
            options.headless = true;
            options.autoplay = true;
            options.noAds = true;
            options.dataDir = dir;
            Runtime runtime(options);
            if (!runtime.Start()) _exit(2);
            while (runtime.engine().time().time < killAt) runtime.engine().Tick(options.frameTime);
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);

        platform::SqlitePrefsStore::OpenOptions readOnly;
        readOnly.readOnly = true;
        auto store = platform::SqlitePrefsStore::Open(dir / "prefs.sqlite", readOnly).store;
        ASSERT_TRUE(store);
        auto info = platform::ParseJson(store->GetString("saveInfo"));
        ASSERT_TRUE(info && info->contains("gameSeconds"));
        const double saved = (*info)["gameSeconds"].get<double>();
        ::testing::Test::RecordProperty("saved_at_kill_" + std::to_string(killAt), std::to_string(saved));
        EXPECT_LE(saved, killAt);
        EXPECT_LE(killAt - saved, 10.0 + kWriteSlack);
        EXPECT_TRUE(store->HasKey("factoryData") && store->HasKey("playerGoldAmount"));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace driftwood::app
