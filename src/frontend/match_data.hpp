// What a 1v1 match is about: its players (the player first, the opponent second) and the
// states a match passes through.
#pragma once
#include <string>
#include <vector>

namespace driftwood::frontend {

struct MatchData {
    struct PlayerData {
        std::string UserID;
        std::string Name;
        bool IsBot = false;
    };
    int MatchID = 0;
    std::vector<PlayerData> players;
};

enum class MatchState { Created = 0, Loaded = 1, Begin = 2, End = 3 };

}  // namespace driftwood::frontend
