// TestMatch: stands in for real match play in the match scene "Game", for checking the match
// flow by hand. It begins the match 2 s (real time) after the scene opens, and offers buttons
// that add points to either side or end the match; when the scoreboard's time runs out it ends
// the match with the scoreboard's result. Only built when asked for (the --test-match flag or
// the debug window, through Use); the normal match scene is the duel.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class RectTransform;
class SignalRegistry;
}  // namespace driftwood::platform

namespace driftwood::frontend {

class Match;
class ScoreboardManager;

class TestMatch : public platform::Component {
  public:
    platform::Ref<platform::RectTransform> blueButtonTransform;  // where point gains appear
    platform::Ref<ScoreboardManager> scoreboard;
    platform::Ref<Match> match;  // the running match, set by the match scene

    static constexpr double BeginDelaySeconds = 2.0;
    static constexpr int PointsPerPress = 10;

    // Whether the next match scenes are built with these controls instead of the duel: a shared
    // flag of the run, set by the command line and the debug window.
    static void Use(platform::SignalRegistry& signals, bool on);
    static bool InUse(const platform::SignalRegistry& signals);

    void Start() override;

    void ButtonBlueScoreIncrease();
    void ButtonRedScoreIncrease();
    void ButtonEndMatch();

  private:
    void EndWithResult();
    platform::SubscriptionBag _listening;
};

}  // namespace driftwood::frontend
