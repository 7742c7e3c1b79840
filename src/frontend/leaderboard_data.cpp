// JSON of the board rows.
#include "frontend/leaderboard_data.hpp"

#include "platform/storage/json.hpp"

namespace driftwood::frontend {

using platform::Json;
using platform::ReadMember;

// Converts board rows and the whole board to and from JSON, with the board's functions handing
// each row to the row's own pair.
void to_json(Json& json, const BoardUser& u) {
    json = Json{{"id", u.id}, {"rank", u.rank}, {"userName", u.userName}, {"cup", u.cup}};
}

void from_json(const Json& json, BoardUser& u) {
    ReadMember(json, "id", u.id);
    ReadMember(json, "rank", u.rank);
    ReadMember(json, "userName", u.userName);
    ReadMember(json, "cup", u.cup);
}

void to_json(Json& json, const LeaderboardData& d) {
    Json users = Json::array();
    for (const BoardUser& u : d.users) users.push_back(Json(u));
    json = Json{{"users", std::move(users)}};
}

// Rows that are not objects are dropped; the rest keep what they hold.
void from_json(const Json& json, LeaderboardData& d) {
    // Emptied before the checks, so a missing or malformed "users" gives an empty board and not
    // the rows held earlier.
    d.users.clear();
    const auto it = json.find("users");
    if (it == json.end() || !it->is_array()) return;
    for (const Json& row : *it) {
        if (!row.is_object()) continue;
        // A new row each time round, so no field carries over from the row before.
        BoardUser u;
        from_json(row, u);
        d.users.push_back(std::move(u));
    }
}

}  // namespace driftwood::frontend
