// Match: the running 1v1 match, on the object "MatchController", kept across scene changes. It
// loads the match scene "Game", tells listeners when the match begins and ends, and on the end
// loads the "Lobby" again, hands the result to the reward panel and goes away.
//
// Instance() is set from Init until the lobby has loaded after End. OnBegin and OnEnd fire only on
// the transition into their state; listeners keep the Subscription that Connect returns.
//
// The end is recorded once: the scoreboard's final scores (read from the match scene as it ends)
// go to the reward panel, and the analytics event "match_end" carries them with the deliveries
// the match play counted in Tally and the result.
#pragma once

#include "frontend/game_settings.hpp"
#include "frontend/match_data.hpp"
#include "frontend/match_result_type.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/signal.hpp"

namespace driftwood::frontend {

class MatchRewardPanel;
class ScoreboardManager;

// What the match play counts besides the score.
struct MatchTally {
    int playerDeliveries = 0;
    int rivalDeliveries = 0;
};

class Match : public platform::Component {
  public:
    static constexpr const char* EndEvent = "match_end";

    static Match* Instance() { return _instance.Get(); }

    MatchState State = MatchState::Created;
    platform::Signal<> OnBegin;
    platform::Signal<> OnEnd;
    MatchData Data;
    GameSettings Settings;
    MatchTally Tally;
    // Set by the scenes: the match scene's scoreboard (its final scores), and the lobby's reward
    // panel that shows the result when the lobby is back.
    platform::Ref<ScoreboardManager> scoreboard;
    platform::Ref<MatchRewardPanel> rewardPanel;

    void Init(MatchData data, platform::SharedInt* matchCountVariable);
    // From Created or Loaded only: a begin that comes after the end does nothing.
    void Begin();
    // The first call ends the match and goes back to the lobby; later calls do nothing.
    void End(MatchResultType result);

    void OnDestroy() override;

    // The profile's match count, kept for whoever applies the result (not changed here).
    platform::SharedInt* matchCountVariable() const { return _matchCountVariable; }

    // "win", "lose" or "draw", as analytics records the result.
    static const char* ResultName(MatchResultType result);

  private:
    struct FinalScore {
        bool known = false;
        int player = 0;
        int rival = 0;
    };
    FinalScore ReadFinalScore() const;
    void ReportEnd(MatchResultType result, const FinalScore& score) const;

    static platform::Ref<Match> _instance;
    platform::SharedInt* _matchCountVariable = nullptr;
    bool _leaving = false;
};

}  // namespace driftwood::frontend
