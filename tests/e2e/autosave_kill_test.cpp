// A game killed at a known moment of game time (fork, then SIGKILL from inside the run) keeps a save
// at most 10 s of game time older than the kill: the autosave's cadence, end to end.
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
    // The headless run is far faster than real time, so the child lets the writer finish each save
    // within its frame, as the few milliseconds of a write do in real play; only the save handed over
    // in the very frame of the kill may be cut short. Kills inside a write are the writer's tests.
    // An autosave that finds nothing changed writes nothing, so the save on disk may be stamped a
    // little before the last check that matched it (here an unlock save 0.9 s before the 10 s check).
    constexpr double kSlack = 1.0;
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
            for (;;) {
                runtime.engine().Tick(options.frameTime);
                if (runtime.engine().time().time >= killAt) raise(SIGKILL);
                runtime.prefs().WaitForWrites();
            }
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
        EXPECT_LE(killAt - saved, 10.0 + kSlack);
        EXPECT_TRUE(store->HasKey("factoryData") && store->HasKey("playerGoldAmount"));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace driftwood::app
