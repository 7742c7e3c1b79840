// The saved game through the real executable: one game per data folder, a newer game's save left
// alone, a run that could not save exits non-zero, a kill loses at most the last 10 s of play, and
// every bad command-line value is refused with a short message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "e2e/run_program.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"

namespace driftwood::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Drives the built game as a separate process and judges it by its exit code, its printed text and
// the store it leaves behind. The fixture gives a test its own data folder, which the test fills
// by running the game or by writing through the prefs store directly, and reads back with
// --dump-prefs. A game that ends by itself goes through RunProgram, which waits for it. A game
// that must be alive while something else happens goes through StartLongGame, and the test that
// started it has to signal it and reap it with waitpid.
class SaveSafetyTest : public ::testing::Test {
  protected:
    // A skip here keeps the test body from running, but TearDown still runs; dir is then an empty
    // path, for which remove_all removes nothing.
    void SetUp() override {
        bin = GameBinary();
        if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
        // Process id plus test name keeps test processes running side by side out of each other's
        // folders. The folder is only cleared, not made: the tests rely on the game or the store
        // creating it.
        dir = fs::temp_directory_path() / ("driftwood-safety-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A failed dump is recorded but does not stop the test: the caller gets an empty object,
    // because parsing the output of a failed run could throw and hide the message in r.err.
    json Dump() {
        ProgramResult r = RunProgram({bin, "--dump-prefs", "--data-dir", dir.string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? json::parse(r.out) : json::object();
    }

    // A headless game that runs until it is stopped; returns once it holds the folder.
    pid_t StartLongGame(const std::vector<std::string>& extra = {}) {
        // The strings stay in this vector while the child builds argv from pointers into them, so
        // args must not change after argv is filled.
        std::vector<std::string> args = {bin,       "--headless", "--seconds",
                                         "1000000", "--data-dir", dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = fork();
        if (pid == 0) {
            // Nobody collects this game's output, so it goes to /dev/null; with a pipe, somebody
            // would have to keep reading it.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            // execv keeps the process id, so the pid that fork returned is also the one the game
            // writes into its lock file. It returns only on failure, and _exit then ends the child
            // without running the test program's exit handlers or flushing its copied buffers.
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Waiting for another process to reach a state, not timing a behaviour.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Comparing with this child's pid means that a lock file naming another process does not
        // end the wait. A missing or still empty file fails the read and is tried again 20 ms
        // later. After 30 s the pid is returned all the same, and it is left to the caller's
        // checks to notice.
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream lock(dir / "driftwood.lock");
            std::string holder;
            if (lock >> holder && holder == std::to_string(pid)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return pid;
    }

    // Not owned: points at the environment's value or at a string literal. It is null only when
    // the test is skipped.
    const char* bin = nullptr;
    fs::path dir;
};

// The first game must hold the folder before the second starts, which is what StartLongGame waits
// for; otherwise either of the two could win it.
TEST_F(SaveSafetyTest, ASecondGameOnTheSameFolderSaysSoAndNeverSavesOverTheFirst) {
    const pid_t first = StartLongGame();
    ProgramResult second = RunProgram({bin, "--headless", "--seconds", "1", "--data-dir", dir.string()});
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("another game is already running on " + dir.string()), std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("process " + std::to_string(first)), std::string::npos) << second.err;
    // SIGTERM asks for an orderly end. The check below needs WIFEXITED as well as status 0, so a
    // game simply killed by the signal fails it.
    kill(first, SIGTERM);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first game ends and saves as usual";
    EXPECT_EQ(RunProgram({bin, "--headless", "--seconds", "1", "--data-dir", dir.string()}).exitCode, 0)
        << "the folder is free again";
}

// Killed with no warning while it plays: the store the next run opens is whole, holds at least the
// save seen while the game ran, and game time goes on from it.
TEST_F(SaveSafetyTest, AKilledGameKeepsItsLastSaveWhole) {
    // The rounds wait for 10, 20 and 30 saved game seconds, so the kill lands at different ages of
    // the save. Clearing the folder makes each round start a new game.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(dir);
        const pid_t game = StartLongGame({"--autoplay"});
        // Waiting for the other process's first autosaves, then killing it at some later moment.
        double seen = -1.0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Uses RunProgram and not Dump because a dump may fail before the first save exists; here
        // that just means another try, while Dump would record a failure.
        while (seen < 10.0 * (round + 1) && std::chrono::steady_clock::now() < until) {
            ProgramResult during = RunProgram({bin, "--dump-prefs", "--data-dir", dir.string()});
            if (during.exitCode == 0) {
                // saveInfo is a string that itself holds JSON, hence the second parse.
                const json now = json::parse(during.out);
                if (now.contains("saveInfo"))
                    seen = json::parse(now["saveInfo"].get<std::string>())["gameSeconds"].get<double>();
            }
        }
        // SIGKILL cannot be caught, so the game gets no chance for a last save. Reaping it before
        // the dump makes sure it is gone and can no longer write.
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
        // If the 60 s ran out, a later round may stop short of its own target; 10 s, one autosave,
        // is the least that makes the round meaningful.
        ASSERT_GE(seen, 10.0) << "the autosave ran while the game played";
        const double saved = json::parse(Dump()["saveInfo"].get<std::string>())["gameSeconds"].get<double>();
        // Not equality: another autosave may land between the last dump and the kill.
        EXPECT_GE(saved, seen);
        ProgramResult next = RunProgram({bin, "--headless", "--seconds", "1", "--data-dir", dir.string()});
        EXPECT_EQ(next.exitCode, 0) << next.err;
        const double resumed =
            json::parse(Dump()["saveInfo"].get<std::string>())["gameSeconds"].get<double>();
        // With 20.0 s saved, one more second of play must give 20.95 to 21.05. A new game would
        // give about 1.
        EXPECT_NEAR(resumed, saved + 1.0, 0.05) << "game time goes on from the save";
    }
}

TEST_F(SaveSafetyTest, ASaveFromANewerGameIsRefusedAndLeftUntouched) {
    {
        // The inner block ends the store's lifetime before the game opens the same file.
        auto store = platform::SqlitePrefsStore::Open(dir / "prefs.sqlite").store;
        ASSERT_TRUE(store);
        store->SetInt("login", 0);
        store->SetInt("playerGoldAmount", 1234);
        store->SetString("saveInfo", R"({"version":7,"gameSeconds":99.0,"savedAt":1})");
        ASSERT_TRUE(store->Flush());
    }
    // Whole dumps are compared, so a run that reports the error but still changes one value fails
    // too.
    const json before = Dump();
    ProgramResult run = RunProgram({bin, "--headless", "--seconds", "1", "--data-dir", dir.string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("newer version of the game (save format 7"), std::string::npos) << run.err;
    EXPECT_EQ(Dump(), before);
}

TEST_F(SaveSafetyTest, AHeadlessRunThatCouldNotSaveExitsNonZeroWithOneLine) {
    // A first normal run creates the store, so the later failure comes from the lock and not from
    // a missing file.
    ASSERT_EQ(RunProgram({bin, "--headless", "--seconds", "1", "--data-dir", dir.string()}).exitCode, 0);
    // Another program holds the write lock of the store for the whole run.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for the
    // first write. Reading stays possible, so the game can still load.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ProgramResult run = RunProgram({bin, "--headless", "--seconds", "12", "--data-dir", dir.string()});
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("driftwood: the game could not be saved to " + (dir / "prefs.sqlite").string() +
                           ": another program holds the save file"),
              std::string::npos)
        << run.err;
}

TEST_F(SaveSafetyTest, EveryBadCommandLineValueIsRefusedWithAShortMessage) {
    fs::create_directories(dir / "empty");
    std::ofstream(dir / "file") << "not a folder";
    // args leaves out the program name. says is searched for within the error text, so one case
    // can spell out an option's whole message and its siblings just the part with the bad value.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The number cases aim at different slips: 5junk at a parser that stops at the first bad
    // character, 0x10 at one that accepts hex, nan at range checks written as comparisons, and
    // 100000000.5 at the upper limit, which it passes by half a second.
    const std::vector<Case> cases = {
        {{"--headless", "--seconds", "nan"},
         "--seconds: expected a decimal number of seconds from 0 to 100000000, got 'nan'"},
        {{"--headless", "--seconds", "inf"}, "got 'inf'"},
        {{"--headless", "--seconds", "abc"}, "got 'abc'"},
        {{"--headless", "--seconds", "5junk"}, "got '5junk'"},
        {{"--headless", "--seconds", "-1"}, "got '-1'"},
        {{"--headless", "--seconds", "1e17"}, "got '1e17'"},
        {{"--headless", "--seconds", "0x10"}, "got '0x10'"},
        {{"--headless", "--seconds", "100000000.5"}, "got '100000000.5'"},
        {{"--headless", "--seconds", "."}, "got '.'"},
        {{"--headless", "--seed", "-5"}, "--seed: expected a whole number, 0 or more, got '-5'"},
        {{"--headless", "--seed", "1.5"}, "got '1.5'"},
        {{"--window", "540x960junk"}, "--window: expected a size like 540x960"},
        {{"--window", "540"}, "--window: expected a size like 540x960"},
        {{"--frames", "0"}, "--frames: expected a whole number of frames, 1 or more, got '0'"},
        {{"--headless", "--data-dir", ""}, "--data-dir: expected a folder, got ''"},
        {{"--dump-prefs", "--data-dir", (dir / "file").string()}, "is not a folder"},
        {{"--dump-prefs", "--data-dir", (dir / "empty").string()}, "no saved game in"},
        {{"--no-such-option"}, "driftwood: The following argument was not expected: --no-such-option"},
        {{"--headless", "--seconds"}, "driftwood: --seconds"},
        {{"--headless", "--seed", "1", "--seed", "2"}, "driftwood: --seed"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot: does nothing with --headless"},
        {{"--headless", "--window", "540x960"}, "--window: does nothing with --headless"},
        {{"--frames", "5"}, "--frames: does nothing without --screenshot"},
        {{"--headless", "--text-size", "120"}, "--text-size: expected 100, 125 or 150, got '120'"},
        {{"--headless", "--replay", "x.drec", "--reduced-motion"},
         "--reduced-motion: does nothing with --replay"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {bin};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.says);
        ProgramResult run = RunProgram(args);
        // The expected code follows from the text: 1 for the two cases where the folder is at
        // fault, 2 where the command line itself is wrong. A new folder case needs its text added
        // here.
        EXPECT_EQ(run.exitCode, c.says.find("is not a folder") != std::string::npos ||
                                        c.says.find("no saved game") != std::string::npos
                                    ? 1
                                    : 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    }
}

// "0 or more" means 0 too: a run of no game time loads, saves and stops.
TEST_F(SaveSafetyTest, ZeroSecondsLoadsSavesAndStops) {
    // The folder does not exist yet, so finding login in the dump afterwards shows that a save was
    // made although no frame ran.
    ProgramResult run = RunProgram({bin, "--headless", "--seconds", "0", "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["frames"], 0);
    EXPECT_TRUE(Dump().contains("login"));
}

// Text that is not UTF-8 is shown byte for byte, escaped, in a dump that is still one JSON object.
TEST_F(SaveSafetyTest, TheDumpShowsBytesThatAreNotUtf8Escaped) {
    {
        auto store = platform::SqlitePrefsStore::Open(dir / "prefs.sqlite").store;
        ASSERT_TRUE(store);
        store->SetInt("login", 0);
        // C3 A9 is valid UTF-8 for one letter, while FF and FE can never occur in it, so one
        // string tests both paths. A hex escape swallows every hex digit after it: a letter from a
        // to f typed right behind one would change the byte.
        store->SetString("storeData", std::string("{\"list\":\"caf\xc3\xa9 \xff\xfe\"}"));
        store->SetInt(std::string("odd\x80key"), 3);
        ASSERT_TRUE(store->Flush());
    }
    const json dump = Dump();
    // The doubled backslash stands for one real backslash, so the dump holds the four characters
    // \xFF in place of the byte.
    EXPECT_EQ(dump["storeData"], "{\"list\":\"caf\xc3\xa9 \\xFF\\xFE\"}");
    EXPECT_EQ(dump["odd\\x80key"], 3);
    // Three keys went in, so three must come out: login, storeData and the escaped odd key.
    EXPECT_EQ(dump.size(), 3u);
    // The game keeps the bad text aside, and the dump still reads after it ran.
    ASSERT_EQ(RunProgram({bin, "--headless", "--seconds", "1", "--data-dir", dir.string()}).exitCode, 0);
    bool keptAside = false;
    const json after = Dump();
    // The prefix test must come first: other keys hold numbers, and asking those for a string
    // would throw. rfind with position 0 matches only at the start of the key.
    for (const auto& [key, value] : after.items())
        keptAside = keptAside || (key.rfind("storeData.unreadable-", 0) == 0 &&
                                  value.get<std::string>().find("\\xFF") != std::string::npos);
    EXPECT_TRUE(keptAside);
}

// A screenshot that cannot be written ends the run with a non-zero exit, whatever the file.
TEST_F(SaveSafetyTest, AScreenshotThatCannotBeWrittenExitsNonZero) {
    // /dev/full opens normally and then fails writes as if the disk were full, so the error shows
    // up while writing and not when the file is opened.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    // The run is not headless, so xvfb-run supplies a virtual display, with -a choosing a free
    // display number. It passes on the exit status of the game.
    ProgramResult run =
        RunProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", bin, "--scene", "sandbox",
                    "--screenshot", "/dev/full", "--frames", "2", "--data-dir", dir.string()});
    EXPECT_NE(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace driftwood::testing
