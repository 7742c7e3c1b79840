// The whole front-end played by the autopilot from a fresh install: terms, name, matches,
// duels, rewards and the board, two minutes of game time.
#include <gtest/gtest.h>

#include <set>

#include "autopilot/auto_pilot.hpp"
#include "autopilot/autoplay_settings.hpp"
#include "autopilot/frontend_pilot.hpp"
#include "frontend/match.hpp"
#include "frontend_fixture.hpp"

namespace driftwood::testing {
namespace {

namespace names = frontend::names;

class FrontendFlowTest : public FrontendFixture {};

TEST_F(FrontendFlowTest, TheAutopilotPlaysTheFrontEndFromAFreshInstall) {
    scenes::SceneSettings settings = autopilot::AutoplaySettings();
    Wire(settings);
    Open(names::LoginScene);

    std::set<std::string> scenesSeen;
    int matchesBegun = 0;
    bool wasPlaying = false;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        RunFrames(1);
        scenesSeen.insert(engine().scenes().ActiveScene());
        const bool playing =
            frontend::Match::Instance() && frontend::Match::Instance()->State == frontend::MatchState::Begin;
        if (playing && !wasPlaying) ++matchesBegun;
        wasPlaying = playing;
    }
    EXPECT_EQ(scenesSeen, (std::set<std::string>{names::LoginScene, names::LobbyScene, names::GameScene}));
    EXPECT_GE(matchesBegun, 2);
    // It played the duel: every finished match has deliveries on both sides.
    int ends = 0;
    for (const auto& record : analytics().Records())
        if (record.name == frontend::Match::EndEvent) {
            ++ends;
            EXPECT_GT(record.params["player_deliveries"].get<int>(), 0);
            EXPECT_GT(record.params["rival_deliveries"].get<int>(), 0);
        }
    EXPECT_GE(ends, 1);

    EXPECT_EQ(Saved("user")["name"], autopilot::FrontendPilot::TypedName);
    EXPECT_EQ(Saved("user")["id"], app().DeviceIdentifier());
    EXPECT_EQ(prefs().GetInt("model_version"), 4);
    EXPECT_GE(prefs().GetInt("match_count"), 1);
    EXPECT_NE(prefs().GetString("league"), R"({"cups":0})");
    EXPECT_NE(prefs().GetString("experience"), R"({"level":1,"exp":0})");

    const platform::Json board = Saved("leaderboard");
    ASSERT_EQ(board["users"].size(), 30u);
    int selfRows = 0;
    for (std::size_t i = 0; i < 30; ++i) {
        const auto& row = board["users"][i];
        EXPECT_EQ(row["rank"], static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE(board["users"][i - 1]["cup"].get<int>(), row["cup"].get<int>());
        }
        if (row["id"] == "self") {
            ++selfRows;
            // The board takes the player's cups when it is opened; a match played straight
            // from "play again" reaches it on the next visit.
            EXPECT_GT(row["cup"].get<int>(), 0);
            EXPECT_LE(row["cup"].get<int>(), Saved("league")["cups"].get<int>());
            EXPECT_EQ(row["userName"], autopilot::FrontendPilot::TypedName);
        }
    }
    EXPECT_EQ(selfRows, 1);
}

}  // namespace
}  // namespace driftwood::testing
