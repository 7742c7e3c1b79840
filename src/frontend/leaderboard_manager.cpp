// Board generation, the loading that makes opponents gain cups, ordering and saving.
#include "frontend/leaderboard_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "frontend/frontend_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/resources/resources.hpp"
#include "platform/services/random.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/json_text.hpp"
#include "platform/storage/prefs_store.hpp"

namespace driftwood::frontend {

namespace {

// Every line is a name, empty lines included.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Pushes before testing for the end, so "a\n" gives "a" and an empty name, and an empty text
    // gives one empty name.
    for (;;) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

// Restores the saved board if there is one, otherwise invents a new one. Both paths end in
// OrderAndSave, so the board is ranked as soon as the object exists. Without a prefs store it is
// generated and lives in memory only.
LeaderboardManager::LeaderboardManager(const std::string& userName, platform::Engine& engine)
    : _engine(engine) {
    platform::PrefsStore* prefs = engine.services().prefs;
    if (prefs && prefs->HasKey(Key))
        LoadLeaderboard(userName);
    else
        GenerateLeaderboard(userName);
}

// The pointer goes into the users vector, so use it before anything sorts or refills the list:
// after a sort it may point at another person's row. Null when there is no player row.
BoardUser* LeaderboardManager::selfUser() {
    for (BoardUser& u : leaderboard.users)
        if (u.id == SelfId) return &u;
    return nullptr;
}

void LeaderboardManager::GenerateLeaderboard(const std::string& userName) {
    std::vector<std::string> names;
    if (const std::string* pool = _engine.resources().LoadText(names::UserNamesText))
        names = SplitLines(*pool);
    else
        platform::Log::Error("Missing name pool usernames");

    // Shuffled by a fresh random key per name, as ordering on new GUIDs would.
    std::vector<std::pair<std::uint64_t, std::string>> keyed;
    // Keys are drawn once, before sorting, because a comparison that drew random numbers would
    // break the strict ordering std::stable_sort requires.
    keyed.reserve(names.size());
    for (auto& n : names) keyed.emplace_back(_engine.random().Next(), std::move(n));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    leaderboard.users.clear();
    leaderboard.users.push_back({SelfId, 0, userName, 0});
    // Stops at OpponentCount or at the end of the pool, whichever comes first; with no pool the
    // player is alone on the board.
    for (std::size_t i = 0; i < keyed.size() && i < static_cast<std::size_t>(OpponentCount); ++i) {
        BoardUser u;
        u.id = "fake" + std::to_string(_engine.random().Range(0, 10000));
        u.userName = std::move(keyed[i].second);
        u.cup = _engine.random().Range(0, 100);
        leaderboard.users.push_back(std::move(u));
    }
    // One opponent at 0 cups: with the player first and a stable sort, a new player is never last.
    if (leaderboard.users.size() > 2) leaderboard.users[2].cup = 0;
    OrderAndSave();
}

// userName is used only when a player row has to be created; a saved row keeps the name stored in
// it.
void LeaderboardManager::LoadLeaderboard(const std::string& userName) {
    LeaderboardData saved;
    platform::PrefsStore& prefs = *_engine.services().prefs;
    // Unreadable text leads to a new board, whose save then replaces the damaged one.
    if (!platform::ReadJsonText(prefs.GetString(Key), saved, "leaderboard")) {
        GenerateLeaderboard(userName);
        return;
    }
    bool haveSelf = false;
    leaderboard.users.clear();
    for (BoardUser& u : saved.users) {
        if (u.id == SelfId) {
            if (haveSelf) continue;  // a second "self" row is a damaged copy of the first
            haveSelf = true;
        } else {
            // Opponents gain on every load and the result is saved, so the gains add up from one
            // load to the next. The player's row is left out.
            const int gain = _engine.random().Range(1, 10);
            // Compares against max - gain because signed overflow is undefined. With gain 5, a row
            // at 2147483645 exceeds 2147483642 and stops at the maximum.
            u.cup = u.cup > std::numeric_limits<int>::max() - gain ? std::numeric_limits<int>::max()
                                                                   : u.cup + gain;
        }
        leaderboard.users.push_back(std::move(u));
    }
    if (!haveSelf) {
        platform::Log::Warn("saved leaderboard has no row for the player; adding one");
        leaderboard.users.push_back({SelfId, 0, userName, 0});
    }
    OrderAndSave();
}

void LeaderboardManager::SetCurrentCup(int userModelCups) {
    // The cups are written through the pointer before OrderAndSave moves the rows.
    if (BoardUser* self = selfUser()) self->cup = userModelCups;
    OrderAndSave();
}

// Highest cups first, with ties keeping their earlier order and still getting separate ranks: cups
// 5, 8, 5 become 8, 5, 5 with ranks 1, 2, 3.
void LeaderboardManager::OrderUserData(std::vector<BoardUser>& users) {
    std::stable_sort(users.begin(), users.end(),
                     [](const BoardUser& a, const BoardUser& b) { return a.cup > b.cup; });
    for (std::size_t i = 0; i < users.size(); ++i) users[i].rank = static_cast<int>(i) + 1;
}

// Ranks are stored with the rows, so ordering must come before saving or the saved ranks would be
// stale.
void LeaderboardManager::OrderAndSave() {
    OrderUserData(leaderboard.users);
    Save();
}

void LeaderboardManager::Save() {
    platform::PrefsStore* prefs = _engine.services().prefs;
    if (!prefs) return;
    prefs->SetString(Key, platform::ToCompactText(platform::Json(leaderboard)));
    if (!prefs->Flush())
        platform::Log::Warn("the leaderboard could not be written; it will be retried with the next save");
}

}  // namespace driftwood::frontend
