// TestMatch: stands in for real match play in the match scene "Game". It begins the match 2 s
// (real time) after the scene opens, and offers buttons that add points to either side or end
// the match; when the scoreboard's time runs out it ends the match with the scoreboard's result.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class RectTransform;
}

namespace driftwood::frontend {

class ScoreboardManager;

class TestMatch : public platform::Component {
  public:
    platform::Ref<platform::RectTransform> blueButtonTransform;  // where point gains appear
    platform::Ref<ScoreboardManager> scoreboard;

    static constexpr double BeginDelaySeconds = 2.0;
    static constexpr int PointsPerPress = 10;

    void Start() override;

    void ButtonBlueScoreIncrease();
    void ButtonRedScoreIncrease();
    void ButtonEndMatch();

  private:
    void EndWithResult();
    platform::SubscriptionBag _listening;
};

}  // namespace driftwood::frontend
