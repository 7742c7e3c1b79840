// LeaderboardManager: the league board of the player and 29 invented opponents. Made by the
// leaderboard panel once per lobby visit: it loads the saved board (every opponent gains 1 to 9
// cups, so the league looks alive) or generates one from the "usernames" name pool, and saves.
//
// A damaged save is mended rather than thrown away: unreadable JSON generates a new board; a
// board without the player's row gets one (0 cups) and keeps its opponents.
#pragma once
#include <string>
#include <vector>

#include "frontend/leaderboard_data.hpp"

namespace driftwood::platform {
class Engine;
}

namespace driftwood::frontend {

class LeaderboardManager {
  public:
    static constexpr const char* Key = "leaderboard";
    static constexpr const char* SelfId = "self";
    static constexpr int OpponentCount = 29;

    LeaderboardManager(const std::string& userName, platform::Engine& engine);

    LeaderboardData leaderboard;
    // The player's row (id "self"); valid until the board changes.
    BoardUser* selfUser();

    // Sets the player's cups, reorders and saves.
    void SetCurrentCup(int userModelCups);

    // Highest cups first; equal cups keep their previous order; ranks from 1.
    static void OrderUserData(std::vector<BoardUser>& users);

  private:
    void GenerateLeaderboard(const std::string& userName);
    void LoadLeaderboard(const std::string& userName);
    void OrderAndSave();
    void Save();

    platform::Engine& _engine;
};

}  // namespace driftwood::frontend
