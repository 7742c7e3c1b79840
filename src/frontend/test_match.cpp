// The match scene's stand-in controls.
#include "frontend/test_match.hpp"

#include "frontend/frontend_names.hpp"
#include "frontend/match.hpp"
#include "frontend/scoreboard_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::frontend {

// Keeps the shared flag that selects these controls and drives a match by hand. Start schedules
// the match's begin and listens for time up. Time up and the end button share EndWithResult, so
// both finish the match with the scoreboard's current result, while the score buttons just add
// points to the scoreboard.
void TestMatch::Use(platform::SignalRegistry& signals, bool on) {
    auto& flag = signals.Get<platform::SharedBool>(names::TestMatchPlayAsset);
    flag.SetInitialValue(on);  // a reset of the run's values keeps the choice
    flag.Set(on);
}

// Looks the flag up without setting it; a flag that is not found counts as off.
bool TestMatch::InUse(const platform::SignalRegistry& signals) {
    const auto* flag = signals.Find<platform::SharedBool>(names::TestMatchPlayAsset);
    return flag && flag->Value();
}

void TestMatch::Start() {
    // Tied to this scene: a begin still pending when the scene goes is dropped with it.
    platform::Tweens::DelayedCall(
        engine(), BeginDelaySeconds,
        [running = match] {
            // The lambda holds its own copy of the reference and resolves it when the delay is
            // over, so a match that is gone by then is skipped.
            if (Match* m = running.Get()) m->Begin();
        },
        true)
        .SetLink(gameObject());
    if (scoreboard) _listening += scoreboard->OnTimeUp.Connect([this] { EndWithResult(); });
    if (Match* m = match.Get()) _listening += m->OnBegin.Connect([] {});
}

void TestMatch::EndWithResult() {
    // Both are needed: the scoreboard supplies the result and the match receives it.
    if (!match || !scoreboard) {
        platform::Log::Error("No running match to end");
        return;
    }
    match->End(scoreboard->GetResult());
}

void TestMatch::ButtonEndMatch() {
    EndWithResult();
}

void TestMatch::ButtonBlueScoreIncrease() {
    if (!scoreboard) return;
    // Without a button transform the points start from the canvas origin.
    glm::vec2 at{0.0f};
    if (blueButtonTransform) at = blueButtonTransform->CanvasPivotPosition();
    scoreboard->IncrementScore(Team::Blue, PointsPerPress, {at.x, at.y, 0.0f});
}

void TestMatch::ButtonRedScoreIncrease() {
    if (!scoreboard) return;
    glm::vec2 at{0.0f};
    if (blueButtonTransform) at = blueButtonTransform->CanvasPivotPosition();
    scoreboard->IncrementScore(Team::Red, PointsPerPress, {at.x, at.y, 0.0f});
}

}  // namespace driftwood::frontend
