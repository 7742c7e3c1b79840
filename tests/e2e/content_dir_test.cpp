// Where the real executable looks for its content: --content-dir, and the one-line error when
// there is none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e/run_program.hpp"

namespace driftwood::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built game headless for one second with a chosen content folder and judges it by its
// exit code and printed text. Each test calls Play, which also points the save data into a
// temporary folder named after the process id. That folder is cleared before and after each test,
// so a save file found there can come from no other run.
class ContentDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bin = GameBinary();
        if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
        dir = fs::temp_directory_path() / ("driftwood-content-dir-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ProgramResult Play(const fs::path& content) {
        return RunProgram({bin, "--headless", "--seconds", "1", "--data-dir", (dir / "data").string(),
                           "--content-dir", content.string()});
    }

    const char* bin = nullptr;
    fs::path dir;
};

TEST_F(ContentDirTest, AMissingFolderIsNamedOnOneLineAndTheRunFails) {
    const ProgramResult r = Play(dir / "nowhere");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("no game content found (tried: " + (dir / "nowhere").string() + ")"),
              std::string::npos)
        << r.err;
    // Counting line breaks proves that the error is the whole of the error output, with no further
    // message before or after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite")) << "nothing is saved from a run without content";
}

TEST_F(ContentDirTest, TheGivenFolderIsPlayed) {
    const ProgramResult r = Play(fs::path(DRIFTWOOD_SOURCE_DIR) / "content");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"frames\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace driftwood::testing
