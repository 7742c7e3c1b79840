// The reward panel: payout, titles, cups and the experience bar.
#include "frontend/match_reward_panel.hpp"

#include <cmath>

#include "frontend/leaderboard_panel.hpp"
#include "frontend/matchmaking_page.hpp"
#include "frontend/user_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::frontend {

namespace {
// Pays out a finished match and plays the result. Show reads the profile, has the user manager add
// the reward, reads the profile again and works from the two snapshots: their difference is the
// cup text, and their levels and experience drive the bar. The fade and the experience animation
// are kept in _fade and _progress, so a new one can stop the one before. From here the player goes
// on to matchmaking or to the league board.
struct ProfileNumbers {
    int level = 1;
    int exp = 0;
    int cups = 0;
};
}  // namespace

void MatchRewardPanel::Awake() {
    _canvasGroup = GetComponent<platform::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<platform::CanvasGroup>();
    _canvasGroup->Hide();
}

bool MatchRewardPanel::IsShown() const {
    return _canvasGroup && _canvasGroup->blocksRaycasts;
}

void MatchRewardPanel::Fade(float alpha) {
    // The old fade is stopped first, or two tweens would write alpha at once.
    _fade.Kill();
    platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    _fade = platform::Tweens::To<float>(
        *group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, 0.2f);
}

void MatchRewardPanel::Show(MatchResultType result) {
    gameObject().SetActive(true);
    if (_canvasGroup) {
        _canvasGroup->blocksRaycasts = true;
        _canvasGroup->interactable = true;
    }
    Fade(1.0f);

    auto read = [this] {
        ProfileNumbers n;
        if (experienceModel) {
            n.level = experienceModel->Value().level;
            n.exp = experienceModel->Value().exp;
        }
        if (leagueModel) n.cups = leagueModel->Value().cups;
        return n;
    };
    // Every call with a user manager pays the reward, so Show belongs once to each match. The cup
    // text shows what the model really changed by: 40 before and 45 after gives 5.
    const ProfileNumbers before = read();
    if (userManager) {
        userManager->IncrementCup(RewardCups(result));
        userManager->IncrementExp(RewardExp(result));
    }
    const ProfileNumbers after = read();

    if (winTitle) winTitle->SetActive(result == MatchResultType::Win);
    if (loseTitle) loseTitle->SetActive(result == MatchResultType::Lose);
    if (drawTitle) drawTitle->SetActive(result == MatchResultType::Draw);
    if (currentCupCountText) currentCupCountText->text = std::to_string(after.cups - before.cups);
    if (scoreText) scoreText->text.clear();
    PlayExperienceProgress(before.level, before.exp, after.level, after.exp);
}

void MatchRewardPanel::ShowFinalScore(int playerScore, int rivalScore) {
    if (scoreText) scoreText->text = std::to_string(playerScore) + " : " + std::to_string(rivalScore);
}

void MatchRewardPanel::ShowExp(float exp, int level) {
    // The value is rounded before both uses, so text and bar agree: 49.6 of 200 shows 50 and fills
    // the bar to 0.25. A need of 0 leaves the bar empty.
    const int need = UserManager::ExpForLevel(level);
    const long shown = std::lround(exp);
    if (expPercentText) expPercentText->text = std::to_string(shown) + "/ " + std::to_string(need);
    if (expBar) expBar->SetValue(need > 0 ? static_cast<float>(shown) / static_cast<float>(need) : 0.0f);
}

void MatchRewardPanel::PlayExperienceProgress(int oldLevel, int oldExp, int newLevel, int newExp) {
    _progress.Kill();
    if (levelText) {
        levelText->text = std::to_string(oldLevel);
        // A sequence stopped in the middle of its pulse can leave the text enlarged.
        levelText->transform().SetLocalScale(glm::vec3(1.0f));
    }
    ShowExp(static_cast<float>(oldExp), oldLevel);

    platform::Ref<MatchRewardPanel> self = this;
    // Each step function keeps its own level, because the bar before and after a level-up is
    // measured against different needs.
    auto stepAgainst = [self](int level) {
        return [self, level](float v) {
            if (self) self->ShowExp(v, level);
        };
    };
    if (newLevel == oldLevel) {
        _progress = platform::Tweens::Value(engine(), static_cast<float>(oldExp), static_cast<float>(newExp),
                                            1.0f, stepAgainst(oldLevel))
                        .SetEase(platform::Ease::Linear)
                        .SetLink(gameObject());
        return;
    }

    // A level-up fills the old bar, changes the number, pulses it and fills the new bar from 0.
    // From level 2 with 80 of 100 to level 3 with 20, the bar runs 80 to 100, then 0 to 20, in
    // 1.85 s overall. Gaining several levels goes straight to the last one, with a single pulse.
    platform::Sequence seq = platform::Tweens::NewSequence(engine());
    seq.Append(platform::Tweens::Value(engine(), static_cast<float>(oldExp),
                                       static_cast<float>(UserManager::ExpForLevel(oldLevel)), 0.5f,
                                       stepAgainst(oldLevel))
                   .SetEase(platform::Ease::Linear));
    seq.AppendInterval(0.1);
    platform::Ref<platform::Text> level = levelText;
    seq.AppendCallback([level, newLevel] {
        if (level) level->text = std::to_string(newLevel);
    });
    if (levelText) {
        seq.Append(platform::Tweens::Scale(levelText->transform(), 2.0f, 0.2f));
        seq.Append(platform::Tweens::Scale(levelText->transform(), 1.0f, 0.3f));
    }
    seq.AppendInterval(0.25);
    seq.Append(
        platform::Tweens::Value(engine(), 0.0f, static_cast<float>(newExp), 0.5f, stepAgainst(newLevel))
            .SetEase(platform::Ease::Linear));
    seq.SetLink(gameObject());
    _progress = seq;
}

void MatchRewardPanel::Hide() {
    if (_canvasGroup) {
        // Taps pass through at once, not after the 0.2 s fade, and IsShown turns false with this
        // flag.
        _canvasGroup->blocksRaycasts = false;
        _canvasGroup->interactable = false;
    }
    Fade(0.0f);
}

void MatchRewardPanel::ButtonAgain() {
    Hide();
    if (matchmakingPage) matchmakingPage->Show();
}

void MatchRewardPanel::ButtonBack() {
    Hide();
    // Show has already added the cups to the profile; Init compares the rank before and after they
    // reach the board, and plays the jump if it improved.
    if (leaderboardPanel) leaderboardPanel->Init(true);
}

}  // namespace driftwood::frontend
