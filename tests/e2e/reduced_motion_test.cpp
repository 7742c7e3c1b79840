// Reduced motion changes what is seen, never how the game plays: forty minutes of autoplay with it
// finish the tutorial and fight the same battles at the same game times as without it, and the
// choice made on the command line is saved as the setting is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/run_program.hpp"

namespace driftwood::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The tutorial's steps and the battles, each with its game time.
std::vector<std::string> Milestones(const fs::path& dir) {
    std::vector<std::string> out;
    std::ifstream log(dir / "analytics.jsonl");
    for (std::string line; std::getline(log, line);) {
        const json e = json::parse(line);
        const std::string event = e["event"];
        if (event == "tutorial_step" || event.rfind("battle_", 0) == 0)
            out.push_back(event + " " + e.value("params", json()).dump() + " at " +
                          std::to_string(e["time"].get<double>()));
    }
    return out;
}

TEST(ReducedMotionPlayTest, FortyMinutesWithReducedMotionFinishTheTutorialAndItsBattlesAtTheSameGameTimes) {
    const char* bin = GameBinary();
    if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
    const fs::path base = fs::temp_directory_path() / ("driftwood-motion-" + std::to_string(getpid()));
    fs::remove_all(base);
    std::vector<std::string> runs[2];
    for (int reduced = 0; reduced < 2; ++reduced) {
        const fs::path dir = base / (reduced ? "reduced" : "full");
        std::vector<std::string> args{bin,      "--headless", "--autoplay", "--seconds", "2400",
                                      "--seed", "3",          "--data-dir", dir.string()};
        if (reduced) args.push_back("--reduced-motion");
        ProgramResult run = RunProgram(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
        runs[reduced] = Milestones(dir);
        ProgramResult dump = RunProgram({bin, "--dump-prefs", "--data-dir", dir.string()});
        ASSERT_EQ(dump.exitCode, 0) << dump.err;
        const json saved = json::parse(dump.out);
        EXPECT_EQ(saved.value("reducedMotion", 0), reduced) << "saved as the setting is";
    }
    const std::vector<std::string>& reduced = runs[1];
    auto count = [&](const std::string& prefix) {
        return std::count_if(reduced.begin(), reduced.end(),
                             [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
    };
    EXPECT_GE(count("tutorial_step {\"step\":16"), 1) << "the last tutorial step";
    EXPECT_GE(count("battle_win"), 4);
    EXPECT_EQ(runs[0], reduced);
    fs::remove_all(base);
}

}  // namespace
}  // namespace driftwood::testing
