// A long game saved and started again keeps its workshop as it was: the price of the next level
// (a level past the first costs more than the first) loads as saved, with nothing told at the load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_program.hpp"

namespace driftwood::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json SavedWorkshop(const char* bin, const fs::path& dir) {
    ProgramResult dump = RunProgram({bin, "--dump-prefs", "--data-dir", dir.string()});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    const json value = json::parse(dump.out)["weaponGenerator"];
    const json record = value.is_string() ? json::parse(value.get<std::string>()) : value;
    return record["list"].at(0);
}

TEST(WorkshopRestartTest, ALevelledWorkshopLoadsWithTheNextLevelsPrice) {
    const char* bin = GameBinary();
    if (!bin) GTEST_SKIP() << "the built game was not found (set DRIFTWOOD_BIN)";
    const fs::path dir = fs::temp_directory_path() / ("driftwood-workshop-" + std::to_string(getpid()));
    fs::remove_all(dir);
    ProgramResult run = RunProgram({bin, "--headless", "--autoplay", "--seconds", "2700", "--seed", "1",
                                    "--ab-sample", "control", "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json before = SavedWorkshop(bin, dir);
    ASSERT_GE(before["level"].get<int>(), 1) << before.dump();

    ProgramResult again = RunProgram({bin, "--headless", "--seconds", "0", "--data-dir", dir.string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err.find("[warning]"), std::string::npos) << again.err;
    const json after = SavedWorkshop(bin, dir);
    EXPECT_EQ(after["level"], before["level"]);
    EXPECT_EQ(after["unlockGoldAmount"], before["unlockGoldAmount"]);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace driftwood::testing
