// MatchRewardPanel: shown in the lobby when a match ended — the result title, the cups won and
// the experience bar filling up, with a pulse of the level number on a level-up. Its buttons
// play again or go back to the leaderboard (which plays the rank jump when the rank improved).
//
// This is where a finished match pays out: Show applies the reward table of the result through
// the UserManager (cups, which also count the match, then experience) between reading the
// profile before and after, so the panel animates the real change.
#pragma once
#include <array>

#include "frontend/match_result_type.hpp"
#include "frontend/profile_models.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/tweens/sequence.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class CanvasGroup;
class Slider;
class Text;
}  // namespace driftwood::platform

namespace driftwood::frontend {

class UserManager;
class MatchmakingPage;
class LeaderboardPanel;

class MatchRewardPanel : public platform::Component {
  public:
    platform::Ref<platform::GameObject> winTitle;
    platform::Ref<platform::GameObject> loseTitle;
    platform::Ref<platform::GameObject> drawTitle;
    platform::Ref<platform::Text> currentCupCountText;
    SharedLeagueModel* leagueModel = nullptr;
    SharedExperienceModel* experienceModel = nullptr;
    platform::Ref<platform::Slider> expBar;  // 0..1
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> expPercentText;
    platform::Ref<platform::Text> scoreText;  // the final score, "12 : 8" (optional)
    platform::Ref<UserManager> userManager;   // applies the reward; without it nothing changes
    platform::Ref<MatchmakingPage> matchmakingPage;
    platform::Ref<LeaderboardPanel> leaderboardPanel;

    void Awake() override;

    // Shows the result; the final score line stays empty until ShowFinalScore.
    void Show(MatchResultType result);
    void ShowFinalScore(int playerScore, int rivalScore);
    void Hide();
    void ButtonAgain();
    void ButtonBack();

    // The reward tables, by result (Draw, Win, Lose).
    int RewardCups(MatchResultType result) const { return _rewardCups[static_cast<std::size_t>(result)]; }
    int RewardExp(MatchResultType result) const { return _rewardExp[static_cast<std::size_t>(result)]; }

    // Text and bar from (oldLevel, oldExp) to (newLevel, newExp); several levels at once show as
    // one level-up to the final level.
    void PlayExperienceProgress(int oldLevel, int oldExp, int newLevel, int newExp);
    bool IsShown() const;

  private:
    void ShowExp(float exp, int level);
    void Fade(float alpha);

    std::array<int, 3> _rewardCups{5, 10, 2};
    std::array<int, 3> _rewardExp{25, 50, 10};
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Tween _progress;
    platform::Tween _fade;
};

}  // namespace driftwood::frontend
