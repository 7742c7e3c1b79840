// Battles through the real executable: fifty minutes of autoplay fight the chapter's rafts and the
// bonus raft through its advertisement, every battle comes to an end, and the chapters move on.
#include <gtest/gtest.h>
#include <unistd.h>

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

// A stored value is either the record itself or its JSON text.
json SavedBattleRecord(const json& value) {
    return value.is_string() ? json::parse(value.get<std::string>()) : value;
}

TEST(BattlePlayThroughTest, FiftyMinutesOfAutoplayFightTheChaptersAndTheBonusRaftThroughItsAdvertisement) {
    const char* bin = GameBinary();
    if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
    const fs::path dir = fs::temp_directory_path() / ("driftwood-battle-" + std::to_string(getpid()));
    fs::remove_all(dir);
    ProgramResult run = RunProgram(
        {bin, "--headless", "--autoplay", "--seconds", "3000", "--seed", "3", "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    // The bonus raft's reward launched its battle (no second launch was refused).
    EXPECT_EQ(run.err.find("already running"), std::string::npos) << run.err;

    std::vector<json> events;
    std::ifstream log(dir / "analytics.jsonl");
    for (std::string line; std::getline(log, line);) events.push_back(json::parse(line));
    int started = 0, ended = 0, bonusBattles = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string event = events[i]["event"];
        if (event.rfind("battle_start_", 0) == 0) ++started;
        if (event == "battle_win" || event == "battle_lose") ++ended;
        // A watched rewarded advertisement whose next battle starts at once: the bonus raft's.
        if (event != "ad_impression" || events[i]["params"].value("ad_format", "") != "REWARDED") continue;
        // Other lines (a sale, a building) may come between them.
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            if (events[j]["time"].get<double>() - events[i]["time"].get<double>() >= 2.0) break;
            const std::string next = events[j]["event"];
            if (next.rfind("battle_start_", 0) == 0) {
                ++bonusBattles;
                break;
            }
        }
    }
    EXPECT_GE(bonusBattles, 1);
    EXPECT_GE(started, 8);
    // Every battle but one still under way has come to an end.
    EXPECT_LE(started - ended, 1);

    ProgramResult dump = RunProgram({bin, "--dump-prefs", "--data-dir", dir.string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const json saved = json::parse(dump.out);
    const json status = SavedBattleRecord(saved["ChapterStatus"]);
    EXPECT_GE(status["chapterNumber"].get<int>(), 3);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace driftwood::testing
