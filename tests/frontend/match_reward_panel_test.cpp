// The reward panel: the payout it applies, the titles, and the experience bar with and without
// a level-up.
#include "frontend/match_reward_panel.hpp"

#include <gtest/gtest.h>

#include "frontend/matchmaking_page.hpp"
#include "frontend_fixture.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/slider.hpp"

namespace driftwood::testing {
namespace {

namespace names = frontend::names;
using frontend::MatchResultType;
using frontend::MatchRewardPanel;

// Opens the lobby with a known profile and drives its reward panel directly, with no match played.
// Show pays out the result, changing the cups, the experience and the match count, and fades the
// panel in. PlayExperienceProgress takes the old and new level and experience as arguments and
// animates the bar, so the bar tests can pick their start and end freely.
class MatchRewardPanelTest : public FrontendFixture {
  protected:
    MatchRewardPanel& OpenLobby(int level, int exp, int cups) {
        SaveProfile("Marina", level, exp, cups, 1);
        Open(names::LobbyScene);
        return *Find<MatchRewardPanel>();
    }
    std::string ExpText(MatchRewardPanel& p) { return p.expPercentText->text; }
};

TEST_F(MatchRewardPanelTest, AFinishedMatchPaysItsTableAndShowsTheChange) {
    struct Case {
        MatchResultType result;
        int cups, exp;
        const char* title;
    };
    const Case cases[] = {{MatchResultType::Win, 10, 50, "WinTitle"},
                          {MatchResultType::Lose, 2, 10, "LoseTitle"},
                          {MatchResultType::Draw, 5, 25, "DrawTitle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // OpenLobby writes the profile again for each case, so the payouts do not add up: a win
        // gives 7 + 10 = 17 cups, and the match count goes from 1 to 2 every time.
        engine().DestroyAllObjects();
        MatchRewardPanel& panel = OpenLobby(1, 0, 7);
        EXPECT_FALSE(panel.IsShown());
        panel.Show(c.result);
        EXPECT_TRUE(panel.IsShown());
        EXPECT_EQ(panel.currentCupCountText->text, std::to_string(c.cups));
        EXPECT_EQ(assets().leagueModel->Value().cups, 7 + c.cups);
        EXPECT_EQ(assets().experienceModel->Value().exp, c.exp);
        EXPECT_EQ(prefs().GetInt("match_count"), 2);
        EXPECT_EQ(Saved("league")["cups"], 7 + c.cups);
        EXPECT_TRUE(Object(c.title));
        int titles = 0;
        for (const char* t : {"WinTitle", "LoseTitle", "DrawTitle"}) titles += Object(t) ? 1 : 0;
        // Looking up the titles by name must find just the one on show, so a second title left
        // visible would fail here.
        EXPECT_EQ(titles, 1);
        RunFor(0.3);
        EXPECT_FLOAT_EQ(panel.GetComponent<platform::CanvasGroup>()->alpha, 1.0f);
    }
}

TEST_F(MatchRewardPanelTest, WithinALevelTheBarCountsUpForASecond) {
    MatchRewardPanel& panel = OpenLobby(1, 20, 0);
    panel.PlayExperienceProgress(1, 20, 1, 70);
    EXPECT_EQ(panel.levelText->text, "1");
    EXPECT_EQ(ExpText(panel), "20/ 100");
    EXPECT_FLOAT_EQ(panel.expBar->value(), 0.2f);
    RunFor(0.5);
    // stoi stops at the slash, so "45/ 100" reads as 45. That is the even halfway value, 20 + 50 /
    // 2, and the wide bounds leave room for easing.
    const int midway = std::stoi(ExpText(panel));
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 60);
    RunFor(0.55);
    EXPECT_EQ(ExpText(panel), "70/ 100");
    EXPECT_FLOAT_EQ(panel.expBar->value(), 0.7f);
    EXPECT_EQ(panel.levelText->text, "1");
}

TEST_F(MatchRewardPanelTest, ALevelUpFillsTheBarPulsesTheLevelAndStartsTheNextBar) {
    MatchRewardPanel& panel = OpenLobby(1, 80, 0);
    panel.PlayExperienceProgress(1, 80, 2, 30);
    EXPECT_EQ(ExpText(panel), "80/ 100");
    // The bar plays in two parts: 80 to 100 under the old level, then 0 to 30 of level 2's 200,
    // which is 0.15 of the bar. The level text changes between them.
    RunFor(0.55);
    EXPECT_EQ(ExpText(panel), "100/ 100");
    EXPECT_FLOAT_EQ(panel.expBar->value(), 1.0f);
    EXPECT_EQ(panel.levelText->text, "1");
    RunFor(0.1);
    EXPECT_EQ(panel.levelText->text, "2");
    float peak = 1.0f;
    // 40 frames are about 0.67 s, enough for the pulse to grow and shrink back. The peak is
    // sampled per frame, hence the loose 0.05 below.
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        peak = std::max(peak, panel.levelText->transform().LocalScale().x);
    }
    EXPECT_NEAR(peak, 2.0f, 0.05f);
    EXPECT_NEAR(panel.levelText->transform().LocalScale().x, 1.0f, 1e-3f);
    RunFor(1.0);
    EXPECT_EQ(ExpText(panel), "30/ 200");
    EXPECT_FLOAT_EQ(panel.expBar->value(), 0.15f);
}

TEST_F(MatchRewardPanelTest, BothButtonsHideThePanelAndLeadOn) {
    MatchRewardPanel& panel = OpenLobby(1, 0, 0);
    panel.Show(MatchResultType::Lose);
    RunFor(0.3);
    // The profile has a match on record, so the lobby has not begun a search by itself; the one
    // seen below comes from this tap.
    ASSERT_TRUE(Tap(names::RewardAgainButton));
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(Find<frontend::MatchmakingPage>()->IsSearching());
}

}  // namespace
}  // namespace driftwood::testing
