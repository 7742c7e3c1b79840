// The pretend search and the match it creates.
#include "frontend/matchmaking_page.hpp"

#include <algorithm>

#include "frontend/display_name.hpp"
#include "frontend/frontend_names.hpp"
#include "frontend/match.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/services/random.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::frontend {

// Runs the pretend opponent search as one routine. Show opens the screen, rebuilds the name list
// and reads the player's cups, and SearchProgress then draws from both until it hands the last
// name drawn to CreateMatch. The handle of that routine doubles as the guard against a second
// search.
void MatchmakingPage::Awake() {
    _canvasGroup = GetComponent<platform::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<platform::CanvasGroup>();
}

void MatchmakingPage::Show() {
    // Returning here also keeps the name list intact while a running search still indexes into it.
    if (IsSearching()) return;
    gameObject().SetActive(true);
    if (_canvasGroup) {
        _canvasGroup->blocksRaycasts = true;
        _canvasGroup->interactable = true;
        platform::CanvasGroup* group = _canvasGroup.Get();
        platform::Tweens::To<float>(
            *group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.2f);
    }

    _enemyNames.clear();
    std::size_t start = 0;
    // Splits the pool at line breaks: "Mia\nLeo" gives two names. The piece after the last break
    // is added too, so an empty pool still yields one empty entry and the list is never empty when
    // a name is drawn.
    for (;;) {
        const std::size_t end = userNamePool.find('\n', start);
        _enemyNames.push_back(
            userNamePool.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }

    _playerCups = leagueModel ? leagueModel->Value().cups : 0;
    if (playerNameText)
        playerNameText->text = DisplayName(userModel ? userModel->Value().name : std::string());
    if (playerCupText) playerCupText->text = std::to_string(_playerCups);
    if (statusText) statusText->text = "Searching\u2026";
    if (hintText) hintText->text = SearchingHint;
    _search = StartRoutine(SearchProgress());
}

platform::Routine MatchmakingPage::SearchProgress() {
    // At 0.1 s a flick, this makes the search last roughly two to five seconds.
    const int flicks = engine().random().Range(20, 50);
    std::string chosen = "none";
    for (int i = 0; i < flicks; ++i) {
        chosen = _enemyNames[static_cast<std::size_t>(
            engine().random().Range(0, static_cast<int>(_enemyNames.size())))];
        if (enemyNameText) enemyNameText->text = DisplayName(chosen);
        // Opponents stay within 15 cups of the player, with the lower bound held at 0: a player
        // with 4 cups gets bounds 0 and 19, one with 100 gets 85 and 115.
        _enemyCups = engine().random().Range(std::max(0, _playerCups - 15), _playerCups + 15);
        if (enemyCupText) enemyCupText->text = std::to_string(_enemyCups);
        co_await platform::Wait(0.1);
    }
    if (statusText) statusText->text = "Opponent found!";
    if (hintText) hintText->text = FoundHint;
    co_await platform::Wait(1.0);
    CreateMatch(chosen);
}

void MatchmakingPage::CreateMatch(const std::string& enemyName) {
    MatchData data;
    const UserModel user = userModel ? userModel->Value() : UserModel{};
    // The order matters: the scoreboard takes the first entry as blue, the player's side, and the
    // second as red.
    data.players.push_back({user.id, user.name, false});
    data.players.push_back({"Bot", enemyName, false});
    platform::GameObject& controller = engine().CreateObject(names::MatchControllerObject);
    Match& match = controller.AddComponent<Match>();
    // The listener gets the match before Init, so it already holds the match when Init runs, but
    // must not expect the player data yet.
    if (onMatchCreated) onMatchCreated(match);
    match.Init(std::move(data), matchCountVariable);
}

}  // namespace driftwood::frontend
