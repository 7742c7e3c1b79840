// The crew part of the game through the real executable: forty-five minutes of autoplay hire crew who
// farm and get weapons from the workshop, with the tutorial past the battle trigger, its events in
// order, and nothing wrong in the log.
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
json Record(const json& value) {
    return value.is_string() ? json::parse(value.get<std::string>()) : value;
}

TEST(CrewPlayThroughTest, ThreeQuartersOfAnHourOfAutoplayHireArmedFarmingCrew) {
    const char* bin = GameBinary();
    if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
    const fs::path dir = fs::temp_directory_path() / ("driftwood-crew-" + std::to_string(getpid()));
    fs::remove_all(dir);
    ProgramResult run =
        RunProgram({bin, "--headless", "--autoplay", "--seconds", "2700", "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;

    ProgramResult dump = RunProgram({bin, "--dump-prefs", "--data-dir", dir.string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const json saved = json::parse(dump.out);
    int armed = 0;
    const json crew = Record(saved["crewData"]);
    for (const json& bot : crew["list"])
        if (bot["crewData"]["weapon"]["type"].get<int>() > 0) ++armed;
    EXPECT_GE(crew["list"].size(), 2u);
    EXPECT_GE(armed, 2);
    const json workshops = Record(saved["weaponGenerator"]);
    ASSERT_EQ(workshops["list"].size(), 1u);
    EXPECT_GE(workshops["list"][0]["level"].get<int>(), 1);
    // Past the step that places the battle trigger's point.
    EXPECT_GE(saved["playerLevel"].get<int>(), 4);

    std::vector<std::string> events;
    std::ifstream log(dir / "analytics.jsonl");
    // The tutorial's events, among the others (advertisement impressions) reported meanwhile.
    for (std::string line; std::getline(log, line);) {
        const std::string event = json::parse(line)["event"];
        if (event.rfind("unlock_", 0) == 0) events.push_back(event);
    }
    const std::vector<std::string> tutorial = {"unlock_fish", "unlock_store", "unlock_hr", "unlock_battle"};
    ASSERT_GE(events.size(), tutorial.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4), tutorial);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace driftwood::testing
