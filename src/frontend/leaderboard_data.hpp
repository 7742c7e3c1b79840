// The league board's saved form: BoardUser (one row) and LeaderboardData (the rows, kept in
// rank order), saved under "leaderboard" as {"users":[{"id","rank","userName","cup"}...]}.
#pragma once
#include <string>
#include <vector>

#include "platform/storage/json_fwd.hpp"

namespace driftwood::frontend {

struct BoardUser {
    std::string id;  // "self" for the player, "fake<n>" for invented opponents
    int rank = 0;    // 1-based after the last ordering; 0 before it
    std::string userName;
    int cup = 0;
};

struct LeaderboardData {
    std::vector<BoardUser> users;
};

void to_json(platform::Json& json, const BoardUser& u);
void from_json(const platform::Json& json, BoardUser& u);
void to_json(platform::Json& json, const LeaderboardData& d);
void from_json(const platform::Json& json, LeaderboardData& d);

}  // namespace driftwood::frontend
