// Score gains on one scoreboard side.
#include "frontend/score_board_user.hpp"

#include <cmath>

#include "frontend/display_name.hpp"
#include "frontend/frontend_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::frontend {

// Keeps one side's score and animates the text that catches up with it. IncrementScore changes
// Data.Score at once, while the text follows through CountScore: right away for the opponent,
// after the flying gain has landed for the player. Readers of Data.Score, such as
// ScoreboardManager::GetResult, therefore see points before the screen does.
void ScoreBoardUser::Init(ScoreBoardUserData data) {
    Data = std::move(data);
    if (playerNameText) playerNameText->text = DisplayName(Data.Name);
    if (playerScoreText) playerScoreText->text = std::to_string(Data.Score);
}

void ScoreBoardUser::CountScore(int from, int to) {
    platform::Ref<platform::Text> text = playerScoreText;
    platform::Tweens::Value(engine(), static_cast<float>(from), static_cast<float>(to), CountSeconds,
                            [text](float v) {
                                // Rounds to the nearest whole number, so 14.6 on the way from 10
                                // to 20 shows as 15.
                                if (text) text->text = std::to_string(std::lround(v));
                            })
        .SetEase(platform::Ease::Linear)
        .SetLink(gameObject());
}

void ScoreBoardUser::IncrementScore(int score, glm::vec3 hitPosition) {
    // Both ends of the count are fixed now, because the count may start 1.5 s later, when further
    // gains have already moved Data.Score. Two quick gains of 10 from 0 count 0 to 10 and 10 to
    // 20.
    const int oldScore = Data.Score;
    Data.Score += score;
    const int newScore = Data.Score;
    if (!Data.IsMine) {
        CountScore(oldScore, newScore);
        return;
    }

    platform::GameObject* gain = engine().Instantiate(names::ScoreHitPointTemplate, &transform());
    if (!gain) {
        platform::Log::Error("Missing score text template ScoreHitPoint");
        CountScore(oldScore, newScore);
        return;
    }
    gain->SetActive(true);
    auto* label = gain->GetComponentInChildren<platform::Text>();
    if (label) label->text = "+" + std::to_string(score);
    platform::RectTransform& rect = platform::RectTransform::Ensure(*gain);
    // The pivot has to be placed before the target is worked out: the flight's start and the
    // distance to the score are both read from it.
    rect.SetCanvasPivotPosition({hitPosition.x, hitPosition.y});

    glm::vec2 to = rect.anchoredPosition();
    if (playerScoreText) {
        const glm::vec2 scoreAt =
            platform::RectTransform::Ensure(playerScoreText->gameObject()).CanvasRect().center();
        // The distance is measured in canvas units, but anchoredPosition is relative to the
        // parent, so it is converted before it is added.
        to += rect.CanvasToParentDelta(scoreAt - rect.CanvasPivotPosition());
    }
    const platform::Ease ease = platform::Ease::InCirc;
    // Shrinking, fading and moving share one ease and duration, so they end together.
    platform::Tweens::Scale(gain->transform(), 0.3f, FlightSeconds).SetEase(ease);
    if (label) {
        platform::Text* t = label;
        platform::Tweens::To<glm::vec4>(
            *t, [t] { return t->color; }, [t](glm::vec4 c) { t->color = c; },
            glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), FlightSeconds)
            .SetEase(ease);
    }
    platform::Ref<platform::GameObject> gainRef = gain;
    platform::Ref<ScoreBoardUser> self = this;
    platform::Tweens::LocalMove(gain->transform(), {to.x, to.y, gain->transform().LocalPosition().z},
                                FlightSeconds)
        .SetEase(ease)
        .OnComplete([self, gainRef, oldScore, newScore] {
            // The row or the gain may be gone by the time the flight ends, so both are held as
            // Refs and checked here.
            if (!self) return;
            self->CountScore(oldScore, newScore);
            if (gainRef) self->engine().Destroy(gainRef.Get(), 0.1);
        });
}

}  // namespace driftwood::frontend
