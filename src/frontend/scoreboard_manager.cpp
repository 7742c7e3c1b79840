// The match countdown and the result.
#include "frontend/scoreboard_manager.hpp"

#include "frontend/match.hpp"
#include "frontend/score_board_user.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::frontend {

// Ties the countdown and the two score rows to the running match. Start shows the clock and
// connects to the match, whose begin signal starts TimerProgress and whose end signal stops it.
// The scores are kept in the rows, not here: IncrementScore passes points on to them and GetResult
// reads them back.
void ScoreboardManager::Awake() {
    _canvasGroup = GetComponent<platform::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<platform::CanvasGroup>();
}

void ScoreboardManager::ShowTime() {
    if (remainingTimeText) remainingTimeText->text = std::to_string(_remainingTime) + "s";
}

void ScoreboardManager::Start() {
    if (_canvasGroup) _canvasGroup->alpha = 0.0f;
    // The clock shows the match's own length before it begins, so it never jumps when it starts.
    _remainingTime = match && match->Settings.MatchTime > 0 ? match->Settings.MatchTime : PlaceholderSeconds;
    ShowTime();

    // Without two players nothing is connected, so the clock keeps the value just shown. The board
    // is made visible at once because the fade below is not reached.
    if (!match || match->Data.players.size() < 2) {
        platform::Log::Error("The scoreboard needs a running match with two players");
        if (_canvasGroup) _canvasGroup->alpha = 1.0f;
        return;
    }
    _match += match->OnEnd.Connect([this] { StopRoutine(_timerProgress); });
    _match += match->OnBegin.Connect([this] { _timerProgress = StartRoutine(TimerProgress()); });

    const auto& players = match->Data.players;
    if (blueUser) blueUser->Init({players[0].UserID, players[0].Name, 0, true});
    if (redUser) redUser->Init({players[1].UserID, players[1].Name, 0, false});

    if (platform::CanvasGroup* group = _canvasGroup.Get())
        platform::Tweens::To<float>(
            *group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.5f);
}

// Reloads the full match time, then waits before the first step: a match time of 3 shows 2, 1 and
// 0, and raises OnTimeUp three seconds after the start. The text is updated before the signal, so
// listeners run with 0 on the clock.
platform::Routine ScoreboardManager::TimerProgress() {
    _remainingTime = match ? match->Settings.MatchTime : 0;
    for (;;) {
        co_await platform::Wait(1.0);
        _remainingTime -= 1;
        ShowTime();
        if (_remainingTime == 0) {
            OnTimeUp.Raise();
            co_return;
        }
    }
}

void ScoreboardManager::IncrementScore(Team team, int score, glm::vec3 hitPosition) {
    // Points for a side without a row are dropped.
    ScoreBoardUser* row = team == Team::Blue ? blueUser.Get() : redUser.Get();
    if (row) row->IncrementScore(score, hitPosition);
}

// A missing row counts as 0 points. Blue 30 against red 20 is a Win, 20 against 30 a Lose, and
// equal scores a Draw.
MatchResultType ScoreboardManager::GetResult() const {
    const int blue = blueUser ? blueUser->Data.Score : 0;
    const int red = redUser ? redUser->Data.Score : 0;
    if (blue > red) return MatchResultType::Win;
    if (blue < red) return MatchResultType::Lose;
    return MatchResultType::Draw;
}

}  // namespace driftwood::frontend
