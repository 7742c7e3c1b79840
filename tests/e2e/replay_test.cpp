// Recordings of the real executable, played back by it: a windowed minute under Xvfb replays
// headless to the same store and analytics, a recording made from a mid-game store stands on its
// own, one changed content value stops the replay where play first differs, and damaged and
// foreign recordings are played up to their last whole frame or refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "e2e/run_program.hpp"
#include "platform/replay/recording_header.hpp"
#include "platform/replay/recording_writer.hpp"

namespace {

namespace fs = std::filesystem;
using driftwood::testing::ProgramResult;
using driftwood::testing::RunProgram;

// Binary mode keeps the bytes as they are, since the tests cut, flip and compare them by position.
// A file that cannot be opened reads as an empty string.
std::string ReadReplayFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before a game process opens the file.
void WriteReplayFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Tries each PATH entry in turn. For "/usr/bin:/bin" the first pass looks in /usr/bin and leaves
// "/bin"; the second finds no colon, so substr takes the whole rest and the loop ends. An unset
// PATH gives false.
bool ReplayToolOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    for (std::string all = path ? path : ""; !all.empty();) {
        const std::size_t end = all.find(':');
        if (fs::exists(fs::path(all.substr(0, end)) / program)) return true;
        all = end == std::string::npos ? "" : all.substr(end + 1);
    }
    return false;
}

// Each test gets an empty directory of its own, and TearDown removes it even when an ASSERT ends
// the body early or SetUp skips the test.
class ReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bin = driftwood::testing::GameBinary();
        if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ProgramResult Game(std::vector<std::string> args) {
        // The program's own path has to come first in the argument list. The vector is taken by
        // value, so the caller's copy stays as it was.
        args.insert(args.begin(), bin);
        return RunProgram(args);
    }
    // A headless autoplay run of `seconds` recorded into `file`, saving into `data`.
    void RecordHeadless(const fs::path& data, const fs::path& file, int seconds) {
        const auto run = Game({"--headless", "--autoplay", "--seconds", std::to_string(seconds), "--seed",
                               "7", "--data-dir", data.string(), "--record", file.string()});
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    // Neither a seed nor --autoplay is passed, as play comes from the recording. The data
    // directory must not hold a saved game yet, so callers name a new one for each replay that is
    // to run. The exit code is left to the caller, since some tests expect a failure.
    ProgramResult Replay(const fs::path& file, const fs::path& data, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--replay", file.string(), "--data-dir",
                                         data.string()};
        args.insert(args.end(), more.begin(), more.end());
        return Game(args);
    }
    std::string Dump(const fs::path& data) {
        const auto run = Game({"--dump-prefs", "--data-dir", data.string()});
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return a string.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    const char* bin = nullptr;
    fs::path dir = fs::temp_directory_path() / ("driftwood-replay-e2e-" + std::to_string(getpid()));
};

TEST_F(ReplayTest, AWindowedMinuteReplaysHeadlessToTheSameStoreAndAnalytics) {
    if (!ReplayToolOnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    const fs::path file = dir / "window.drec";
    // Game() would put the game first on the command line; here xvfb-run is the program and the
    // game is its argument.
    const auto played =
        RunProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", bin, "--autoplay", "--seconds", "60",
                    "--data-dir", (dir / "window").string(), "--record", file.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // Compact: a minute of play in a few tens of KB, the starting store included.
    EXPECT_LT(fs::file_size(file), 60u * 1024u);

    const auto replayed = Replay(file, dir / "replayed");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_NE(replayed.err.find("the replay agrees with the recording"), std::string::npos) << replayed.err;
    EXPECT_EQ(Dump(dir / "replayed"), Dump(dir / "window"));
    EXPECT_EQ(ReadReplayFile(dir / "replayed" / "analytics.jsonl"),
              ReadReplayFile(dir / "window" / "analytics.jsonl"));
}

TEST_F(ReplayTest, ARecordingFromAMidGameStoreStandsOnItsOwn) {
    // Forty seconds of play first, unrecorded; then twenty recorded on top of that save.
    const auto first = Game({"--headless", "--autoplay", "--seconds", "40", "--seed", "3", "--data-dir",
                             (dir / "game").string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Has to be read before the recorded run, which appends to the same log. The size marks where
    // that run's lines begin: with 1000 bytes before and 1500 after, the replay's log must equal
    // the last 500.
    const std::string analyticsBefore = ReadReplayFile(dir / "game" / "analytics.jsonl");
    RecordHeadless(dir / "game", dir / "mid.drec", 20);

    const auto replayed = Replay(dir / "mid.drec", dir / "replayed");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    // The whole store is compared, the first forty seconds included, though the replay started in
    // an empty directory: the recording has to bring its starting store along.
    EXPECT_EQ(Dump(dir / "replayed"), Dump(dir / "game"));
    const std::string analytics = ReadReplayFile(dir / "game" / "analytics.jsonl");
    EXPECT_EQ(ReadReplayFile(dir / "replayed" / "analytics.jsonl"), analytics.substr(analyticsBefore.size()));

    // A replay never plays over a saved game.
    const auto over = Replay(dir / "mid.drec", dir / "game");
    EXPECT_NE(over.exitCode, 0);
    EXPECT_NE(over.err.find("already holds a saved game"), std::string::npos) << over.err;
}

TEST_F(ReplayTest, OneChangedContentValueIsRefusedOrStopsWherePlayFirstDiffers) {
    RecordHeadless(dir / "game", dir / "run.drec", 20);
    // The same content, the player a hundredth faster.
    const fs::path content = dir / "content";
    fs::copy(fs::path(DRIFTWOOD_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    // The ordered type keeps the keys in the file's order, where plain json would sort them, so
    // the speed is the only value or order that changes. The edit is made in a copy, leaving the
    // source tree's content alone.
    nlohmann::ordered_json characters =
        nlohmann::ordered_json::parse(ReadReplayFile(content / "characters.json"));
    characters["player"]["movementSpeed"] = characters["player"]["movementSpeed"].get<double>() * 1.01;
    WriteReplayFile(content / "characters.json", characters.dump(2));

    const auto refused = Replay(dir / "run.drec", dir / "a", {"--content-dir", content.string()});
    // The exit codes tell the outcomes apart: 2 for a recording refused before play, 1 for a
    // replay that differs, 0 for one that agrees.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("the recording was made with other content"), std::string::npos)
        << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;

    // With --replay-any-build the same content mismatch no longer refuses the recording, so the
    // replay runs until play differs.
    const auto played =
        Replay(dir / "run.drec", dir / "b", {"--content-dir", content.string(), "--replay-any-build"});
    EXPECT_EQ(played.exitCode, 1) << played.err;
    std::smatch where;
    // The second group is the game time in seconds, used below.
    ASSERT_TRUE(std::regex_search(
        played.err, where,
        std::regex(R"(the replay differs at frame (\d+) \(game time ([0-9.]+) s\): record (\d+), )")))
        << played.err;
    // The player walks from the first touch: its first hash already differs.
    EXPECT_LE(std::stod(where[2]), 1.05) << played.err;
}

TEST_F(ReplayTest, DamagedRecordingsPlayTheirWholeFramesAndForeignOnesAreRefused) {
    RecordHeadless(dir / "game", dir / "run.drec", 20);
    const std::string whole = ReadReplayFile(dir / "run.drec");

    std::string flipped = whole;
    // Flipping one bit by XOR is sure to change the byte, whatever it was, and keeps the length.
    // What the byte belongs to is not known here, so the expected message allows both "damaged"
    // and "cut short".
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x40);
    struct Played {
        const char* name;
        std::string bytes;
        const char* said;
    };
    for (const Played& c :
         std::vector<Played>{{"a byte changed in the middle", flipped, "(damaged|cut short) at byte"},
                             {"cut in the middle", whole.substr(0, whole.size() / 2), "cut short at byte"}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "damaged.drec";
        WriteReplayFile(file, c.bytes);
        // The two cases differ in length, so the size gives each its own data directory: 10000
        // bytes would give played-10000 and played-5000. In a shared one the second replay could
        // meet the first one's saved game and be refused.
        const auto run = Replay(file, dir / ("played-" + std::to_string(c.bytes.size())));
        // Damage alone is no failure: the frames before it are played and agree, so the exit code
        // is 0.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The case's text becomes part of a regular expression, so its parentheses group
        // alternatives. The refusals further down are searched for as plain text.
        EXPECT_TRUE(std::regex_search(
            run.err, std::regex(std::string("the recording is ") + c.said +
                                R"( \d+: its frames stop after frame \d+; the replay agreed)")))
            << run.err;
    }

    // Another build's recording: this one's header with another build's name.
    driftwood::platform::replay::RecordingHeader header;
    header.build = "0.0.1 0123456789abcdef";
    header.content = "0000000000000000";
    std::string error;
    ASSERT_TRUE(
        driftwood::platform::replay::RecordingWriter::Create(dir / "foreign.drec", header.ToText(), &error))
        << error;
    WriteReplayFile(dir / "text.drec", "{\"frames\": []}\n");
    struct Refused {
        const char* file;
        const char* said;
    };
    // One case each for a wrong build, a wrong format and a file that was never created. The first
    // text stops at "this is " because the running build's name follows and changes from build to
    // build.
    for (const Refused& c : std::vector<Refused>{
             {"foreign.drec",
              "--replay: the recording was made by another build (0.0.1 0123456789abcdef; this is "},
             {"text.drec", "is not a driftwood recording"},
             {"missing.drec", "cannot read"}}) {
        SCOPED_TRACE(c.file);
        const auto run = Replay(dir / c.file, dir / "refused");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // Exactly one newline: a refusal is a single line, with no other log output around it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace
