// The saved world through the real executable: a first headless run writes every key, a second
// run loads it unchanged, and an unreadable save is kept aside while a new game starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "e2e/run_program.hpp"
#include "support/saved_keys.hpp"

namespace driftwood::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game as a child process against a data directory that belongs to one test. Play and
// Dump both pass that directory, so whatever one run saves is what the next run or dump reads. The
// tests see the game only through its exit code, its output and the files it leaves there.
class SavedWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bin = GameBinary();
        // GTEST_SKIP returns from SetUp before dir is set. TearDown still runs after a skip, and
        // remove_all on the empty path finds nothing to delete.
        if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
        dir = fs::temp_directory_path() / ("driftwood-world-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory left by an interrupted run could have this very
        // name. Clearing it makes the first run start without a save.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ProgramResult Play(double seconds) {
        return RunProgram(
            {bin, "--headless", "--seconds", std::to_string(seconds), "--data-dir", dir.string()});
    }
    json Dump() {
        ProgramResult r = RunProgram({bin, "--dump-prefs", "--data-dir", dir.string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return json::parse(r.out);
    }

    const char* bin = nullptr;
    fs::path dir;
};

TEST_F(SavedWorldTest, AFirstRunSavesEveryKeyAndASecondRunLoadsItUnchanged) {
    ProgramResult first = Play(5);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The summary is the last line of standard output.
    json summary = json::parse(first.out.substr(first.out.rfind('{')));
    // Five seconds at 60 frames a second make 300. The text above is cut at the last opening
    // brace, which works only while the summary holds no nested object.
    EXPECT_EQ(summary["frames"], 300);
    for (const char* member : {"game_seconds", "wall_seconds", "ratio", "peak_objects", "peak_rss_mb"})
        EXPECT_TRUE(summary.contains(member)) << member;

    json saved = Dump();
    // A set drops duplicates, so the 24 checked below counts distinct names, with login included.
    std::set<std::string> intKeys(testing::kSavedIntKeys.begin(), testing::kSavedIntKeys.end());
    intKeys.insert("login");
    const std::set<std::string> textKeys(testing::kSavedJsonKeys.begin(), testing::kSavedJsonKeys.end());
    ASSERT_EQ(intKeys.size(), 24u);
    // contains must come first: operator[] on a non-const json adds a missing key as null, and the
    // short circuit prevents that.
    for (const auto& key : intKeys) EXPECT_TRUE(saved.contains(key) && saved[key].is_number()) << key;
    for (const auto& key : textKeys) EXPECT_TRUE(saved.contains(key) && saved[key].is_string()) << key;
    EXPECT_EQ(saved["login"], 0);

    // This value is JSON stored as text inside the dump, so it needs a parse of its own.
    json chapter = json::parse(saved["ChapterStatus"].get<std::string>());
    EXPECT_EQ(chapter["chapterNumber"], 1);
    EXPECT_EQ(chapter["enemyDefeatStatuses"], json::array({false, false, false, false, false}));
    // Five seconds with nobody playing: the ten deck coins are still there.
    json ground = json::parse(saved["groundGoldStack"].get<std::string>());
    ASSERT_EQ(ground["itemData"].size(), 10u);
    for (const auto& item : ground["itemData"]) EXPECT_EQ(item["type"], "Gold");

    ASSERT_EQ(Play(5).exitCode, 0);
    json again = Dump();
    // A key lost by the second run reads as null here and so differs from the first dump.
    for (const auto& key : intKeys) EXPECT_EQ(again[key], saved[key]) << key;
    for (const auto& key : textKeys) EXPECT_EQ(again[key], saved[key]) << key;
}

TEST_F(SavedWorldTest, AnUnreadableSaveIsKeptAsideAndANewGameStarts) {
    fs::create_directories(dir);
    {
        std::ofstream bad(dir / "prefs.sqlite", std::ios::binary);
        bad << "this is not a database, but it is somebody's save";
    }
    ProgramResult run = Play(1);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("kept as"), std::string::npos) << run.err;

    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // rfind with start position 0 can match only at the beginning, which makes this a prefix
        // test.
        if (entry.path().filename().string().rfind("prefs.sqlite.broken-", 0) != 0) continue;
        ++keptAside;
        std::ifstream in(entry.path());
        std::string content((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(content, "this is not a database, but it is somebody's save");
    }
    EXPECT_EQ(keptAside, 1);
    EXPECT_EQ(Dump()["login"], 0);
}

}  // namespace
}  // namespace driftwood::testing
