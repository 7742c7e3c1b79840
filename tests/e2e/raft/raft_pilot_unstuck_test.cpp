// The autopilot never stands still for minutes: gold earned that stays the same from one minute's
// gold line to the next, outside a battle, means the player stopped collecting. The seed and
// sample are those of a run where a step aside into a building held the player against its wall
// for five minutes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_program.hpp"

namespace driftwood::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(RaftPilotUnstuckTest, GoldComesInEveryMinuteOutsideBattles) {
    const char* bin = GameBinary();
    if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
    const fs::path dir = fs::temp_directory_path() / ("driftwood-unstuck-" + std::to_string(getpid()));
    fs::remove_all(dir);
    ProgramResult run = RunProgram({bin, "--headless", "--autoplay", "--seconds", "1500", "--seed", "6",
                                    "--ab-sample", "battle", "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::ifstream log(dir / "analytics.jsonl");
    bool inBattle = false;
    int minutes = 0, flat = 0, longestFlat = 0;
    double longestFrom = 0.0;
    long long earned = -1;
    for (std::string line; std::getline(log, line);) {
        const json record = json::parse(line);
        const std::string event = record["event"];
        if (event.rfind("battle_start_", 0) == 0) inBattle = true;
        if (event == "battle_win" || event == "battle_lose") {
            inBattle = false;
            flat = 0;
        }
        if (event != "gold") continue;
        ++minutes;
        const long long now = record["params"]["earned"].get<long long>();
        flat = (now == earned && !inBattle) ? flat + 1 : 0;
        if (flat > longestFlat) {
            longestFlat = flat;
            longestFrom = record["time"].get<double>() / 60.0 - flat;
        }
        earned = now;
    }
    EXPECT_GE(minutes, 24);
    EXPECT_LE(longestFlat, 2) << "nothing earned from minute " << longestFrom;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace driftwood::testing
