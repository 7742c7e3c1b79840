// MatchmakingPage: the lobby's search screen. It pretends to search for a few seconds, flicking
// through random opponents from the name pool with cup counts near the player's, settles on the
// last one and creates the match (which loads the match scene).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "frontend/profile_models.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::platform {
class CanvasGroup;
class Text;
}  // namespace driftwood::platform

namespace driftwood::frontend {

class Match;

class MatchmakingPage : public platform::Component {
  public:
    platform::Ref<platform::Text> playerNameText;
    platform::Ref<platform::Text> enemyNameText;
    platform::Ref<platform::Text> playerCupText;
    platform::Ref<platform::Text> enemyCupText;
    // "Searching…" while it flicks, "Opponent found!" once it settled (optional).
    platform::Ref<platform::Text> statusText;
    // The line under the status: what is being looked for, then what comes next (optional).
    platform::Ref<platform::Text> hintText;
    SharedLeagueModel* leagueModel = nullptr;
    SharedUserModel* userModel = nullptr;
    platform::SharedInt* matchCountVariable = nullptr;
    std::string userNamePool;  // one name per line
    // Told of each match made (the scene keeps it for the match scene).
    std::function<void(Match&)> onMatchCreated;

    void Awake() override;
    // Opens the screen and runs the search; does nothing while a search is running.
    void Show();
    bool IsSearching() const { return _search.IsRunning(); }

    static constexpr const char* SearchingHint = "Looking for a rival captain";
    static constexpr const char* FoundHint = "Get ready: the duel starts!";

    int enemyCups() const { return _enemyCups; }
    const std::vector<std::string>& enemyNames() const { return _enemyNames; }

  private:
    platform::Routine SearchProgress();
    void CreateMatch(const std::string& enemyName);

    int _enemyCups = 0;
    std::vector<std::string> _enemyNames;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    int _playerCups = 0;
    platform::RoutineHandle _search;
};

}  // namespace driftwood::frontend
