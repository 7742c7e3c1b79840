// The match's life: load the match scene, begin, end, back to the lobby.
#include "frontend/match.hpp"

#include "frontend/frontend_names.hpp"
#include "frontend/match_reward_panel.hpp"
#include "frontend/score_board_user.hpp"
#include "frontend/scoreboard_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "platform/storage/json.hpp"

namespace driftwood::frontend {

// Set by Init and compared with this match before each reset, so an older match that goes away
// late cannot clear a newer one's entry.
platform::Ref<Match> Match::_instance;

void Match::Init(MatchData data, platform::SharedInt* matchCountVariable) {
    _instance = this;
    _matchCountVariable = matchCountVariable;
    Data = std::move(data);
    // The match must outlive both scene loads: its tally, data and end callback are still needed
    // once the game scene is gone.
    engine().DontDestroyOnLoad(gameObject());
    Settings = GameSettings::Load(engine().services().content);
    platform::Ref<Match> self = this;
    engine().scenes().LoadSceneAsync(names::GameScene, [self] {
        // Begin or End may run before the load finishes. Without the Created check, a running
        // match would fall back to Loaded and a second Begin would raise OnBegin again.
        if (self && self->State == MatchState::Created) self->State = MatchState::Loaded;
    });
}

void Match::Begin() {
    if (State == MatchState::Begin || State == MatchState::End) return;
    // Set before raising, so a listener that calls Begin again stops at the check above.
    State = MatchState::Begin;
    OnBegin.Raise();
}

const char* Match::ResultName(MatchResultType result) {
    switch (result) {
        case MatchResultType::Win:
            return "win";
        case MatchResultType::Lose:
            return "lose";
        default:
            return "draw";
    }
}

// Without a scoreboard, known stays false and End shows no final score, though analytics still
// gets 0 and 0. A board lacking one user counts that side as 0.
Match::FinalScore Match::ReadFinalScore() const {
    FinalScore score;
    const ScoreboardManager* board = scoreboard.Get();
    if (!board) return score;
    score.known = true;
    if (board->blueUser) score.player = board->blueUser->Data.Score;
    if (board->redUser) score.rival = board->redUser->Data.Score;
    return score;
}

void Match::ReportEnd(MatchResultType result, const FinalScore& score) const {
    platform::AnalyticsReporter* analytics = engine().services().analytics;
    if (!analytics) return;
    platform::Json params = platform::Json::object();
    params["player_score"] = score.player;
    params["rival_score"] = score.rival;
    params["player_deliveries"] = Tally.playerDeliveries;
    params["rival_deliveries"] = Tally.rivalDeliveries;
    params["result"] = ResultName(result);
    analytics->Report(EndEvent, params);
}

void Match::End(MatchResultType result) {
    if (_leaving) return;
    // Kept apart from State, which is public: if State is already End, OnEnd is skipped but the
    // lobby still loads. Set before OnEnd, so a listener calling End returns at once.
    _leaving = true;
    if (State != MatchState::End) {
        State = MatchState::End;
        OnEnd.Raise();
    }
    // Read now: the match scene and its scoreboard go with the lobby load.
    const FinalScore score = ReadFinalScore();
    ReportEnd(result, score);
    platform::Ref<Match> self = this;
    engine().scenes().LoadSceneAsync(names::LobbyScene, [self, result, score] {
        if (!self) return;
        if (MatchRewardPanel* panel = self->rewardPanel.Get()) {
            panel->Show(result);
            if (score.known) panel->ShowFinalScore(score.player, score.rival);
        } else
            platform::Log::Error("Missing match reward panel in the lobby");
        if (_instance == self) _instance.Reset();
        // Scene loads leave this object alive, so it has to remove itself, after the panel has its
        // result.
        self->engine().Destroy(&self->gameObject());
    });
}

void Match::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace driftwood::frontend
