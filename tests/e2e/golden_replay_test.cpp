// The golden recordings of tests/replays/ played back by the game as it now is: any change that
// alters play shows as the frame where a replay first differs. A change meant to alter play
// re-records them (scripts/rerecord-replays) and says so in its commit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_program.hpp"

namespace {

namespace fs = std::filesystem;

TEST(GoldenReplayTest, EveryGoldenRecordingReplaysToAgreement) {
    const char* bin = driftwood::testing::GameBinary();
    if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
    std::vector<fs::path> goldens;
    for (const auto& entry : fs::directory_iterator(fs::path(DRIFTWOOD_SOURCE_DIR) / "tests" / "replays"))
        if (entry.path().extension() == ".drec") goldens.push_back(entry.path());
    std::sort(goldens.begin(), goldens.end());
    if (goldens.empty())
        GTEST_SKIP() << "no golden recordings in tests/replays yet (scripts/rerecord-replays makes them)";

    const fs::path dir = fs::temp_directory_path() / ("driftwood-golden-" + std::to_string(getpid()));
    for (const fs::path& golden : goldens) {
        SCOPED_TRACE(golden.filename().string());
        // Another build by its identifier, and maybe other content: what counts is whether play agrees.
        const auto run = driftwood::testing::RunProgram({bin, "--headless", "--replay", golden.string(),
                                                         "--replay-any-build", "--data-dir",
                                                         (dir / golden.stem()).string()});
        EXPECT_TRUE(run.exitCode == 0 &&
                    run.err.find("the replay agrees with the recording") != std::string::npos)
            << "the golden replay " << golden.filename().string() << " no longer plays as recorded:\n"
            << run.err
            << "If this change is meant to alter play, re-record the golden replays with "
               "scripts/rerecord-replays "
               "and say so in the commit.";
    }
    fs::remove_all(dir);
}

}  // namespace
