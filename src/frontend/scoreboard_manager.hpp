// ScoreboardManager: the match scene's scoreboard — both players' names and scores and the
// countdown in whole seconds. Until the match begins it shows the match time (60 s without a
// running match), then counts down from it and announces time up once, at exactly 0; the
// match's end stops it.
#pragma once
#include <glm/glm.hpp>

#include "frontend/match_result_type.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"
#include "platform/signals/signal.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class CanvasGroup;
class Text;
}  // namespace driftwood::platform

namespace driftwood::frontend {

class Match;
class ScoreBoardUser;

class ScoreboardManager : public platform::Component {
  public:
    platform::Ref<platform::Text> remainingTimeText;
    platform::Ref<Match> match;  // the running match, set by the match scene
    platform::Ref<ScoreBoardUser> blueUser;
    platform::Ref<ScoreBoardUser> redUser;
    platform::Signal<> OnTimeUp;

    void Awake() override;
    void Start() override;

    void IncrementScore(Team team, int score, glm::vec3 hitPosition);
    // From the player's side: blue above red wins.
    MatchResultType GetResult() const;

    static constexpr int PlaceholderSeconds = 60;

  private:
    platform::Routine TimerProgress();
    void ShowTime();

    platform::Ref<platform::CanvasGroup> _canvasGroup;
    int _remainingTime = 0;
    platform::RoutineHandle _timerProgress;
    platform::SubscriptionBag _match;
};

}  // namespace driftwood::frontend
