// The 1v1 match: matchmaking's pretend search, the match object's life across the scenes, the
// countdown and time-up, the result, and score gains on the scoreboard.
#include "frontend/match.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/match_reward_panel.hpp"
#include "frontend/matchmaking_page.hpp"
#include "frontend/score_board_user.hpp"
#include "frontend/scoreboard_manager.hpp"
#include "frontend/test_match.hpp"
#include "frontend_fixture.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::testing {
namespace {

namespace names = frontend::names;
using frontend::Match;
using frontend::MatchResultType;
using frontend::MatchState;

// The match flow on the test controls (the duel has tests of its own).
class MatchTest : public FrontendFixture {
  protected:
    // The base constructor has finished by now, so signals() can be used, and no scene is open
    // yet, so the choice is in place when the match scene loads.
    MatchTest() { frontend::TestMatch::Use(signals(), true); }

    // The active name alone is not enough. When the lobby is loaded again from the lobby, the name
    // already matches while the old scene still stands; the pending check waits for the new one.
    bool InScene(const char* scene) {
        return engine().scenes().ActiveScene() == scene && !engine().scenes().LoadPending();
    }

    // A returning player in the lobby, then a match started from the play button.
    Match& StartMatch(int cups = 0, int matchTime = 0) {
        SaveProfile("Marina", 1, 0, cups, 1);
        Open(names::LobbyScene);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(Tap(names::PlayButton));
        EXPECT_TRUE(RunUntil([] { return Match::Instance() != nullptr; }, 7.0));
        // Set between the match's creation and the opening of its scene, so that the scoreboard
        // shows this length from its first frame. Zero keeps the default length.
        if (matchTime > 0) Match::Instance()->Settings.MatchTime = matchTime;
        EXPECT_TRUE(RunUntil([&] { return InScene(names::GameScene); }, 1.0));
        RunFrames(1);
        return *Match::Instance();
    }
};

TEST_F(MatchTest, TheShownOpponentCupsStayNearThePlayers) {
    struct Case {
        int cups, low, high;
    };
    // The shown cups run from 15 below the player's to 14 above, and not under zero: 100 gives 85
    // to 114, and 0 gives 0 to 14. Both ends are compared exactly, so the searches must be enough
    // to reach them.
    for (const Case& c : {Case{0, 0, 14}, Case{100, 85, 114}}) {
        SCOPED_TRACE(c.cups);
        engine().DestroyAllObjects();
        SaveProfile("Marina", 1, 0, c.cups, 1);
        Open(names::LobbyScene);
        auto* page = Find<frontend::MatchmakingPage>();
        int lowest = 1 << 30, highest = -1, searches = 0;
        // Several searches, watched flick by flick (a new match is not wanted here).
        for (; searches < 12; ++searches) {
            page->Show();
            while (page->IsSearching() && !Match::Instance()) {
                lowest = std::min(lowest, page->enemyCups());
                highest = std::max(highest, page->enemyCups());
                RunFrames(1);
            }
            // Call the match off: the lobby load replaces the pending load of the match scene.
            if (Match* m = Match::Instance()) engine().Destroy(&m->gameObject());
            engine().scenes().LoadSceneAsync(names::LobbyScene);
            RunFrames(2);
            ASSERT_TRUE(InScene(names::LobbyScene));
            // The reload replaced the lobby's objects, so the old page pointer must not be used
            // for the next search.
            page = Find<frontend::MatchmakingPage>();
        }
        EXPECT_EQ(lowest, c.low);
        EXPECT_EQ(highest, c.high);
    }
}

TEST_F(MatchTest, TheSearchHidesTheLobbyAndSaysWhatComesOnceItFound) {
    SaveProfile("Marina", 1, 0, 10, 1);
    Open(names::LobbyScene);
    auto* page = Find<frontend::MatchmakingPage>();
    page->Show();
    RunFor(0.3);
    // Opaque over the lobby: nothing of it shows through the search.
    auto* background = Object(names::MatchmakingPageObject)->transform().Find("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->gameObject().GetComponent<platform::Image>()->color.a, 1.0f);
    // The image's own alpha is not the whole story: a canvas group above it, still fading in,
    // would let the lobby show through.
    EXPECT_FLOAT_EQ(platform::CanvasGroup::EffectiveAlpha(background->gameObject()), 1.0f);
    EXPECT_EQ(page->hintText->text, frontend::MatchmakingPage::SearchingHint);
    ASSERT_TRUE(RunUntil([&] { return page->statusText->text == "Opponent found!"; }, 6.0));
    EXPECT_EQ(page->hintText->text, frontend::MatchmakingPage::FoundHint);
}

TEST_F(MatchTest, ASearchTakesThreeToSixSecondsAndPicksFromThePool) {
    SaveProfile("Marina", 1, 0, 10, 1);
    Open(names::LobbyScene);
    auto* page = Find<frontend::MatchmakingPage>();
    const double began = engine().time().time;
    page->Show();
    page->Show();  // a second tap while searching changes nothing
    ASSERT_TRUE(RunUntil([] { return Match::Instance() != nullptr; }, 7.0));
    const double took = engine().time().time - began;
    EXPECT_GE(took, 3.0 - 1e-6);
    // The longest search is 5.9 s, and two frames of 1/60 s are allowed for the steps in which
    // time advances, about 5.93 s in all.
    EXPECT_LE(took, 5.9 + 2.0 / 60.0);
    const auto& players = Match::Instance()->Data.players;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].Name, "Marina");
    EXPECT_EQ(players[0].UserID, "device-1");
    EXPECT_EQ(players[1].UserID, "Bot");
    const auto& pool = page->enemyNames();
    EXPECT_NE(std::find(pool.begin(), pool.end(), players[1].Name), pool.end());
    // The opponent's id is "Bot", yet its IsBot flag is false, so the one cannot be used to tell
    // the other.
    EXPECT_FALSE(players[0].IsBot || players[1].IsBot);
}

TEST_F(MatchTest, TheMatchLivesFromTheSearchUntilTheLobbyIsBack) {
    Match& match = StartMatch();
    // The lobby's return destroys the match and leaves the plain reference dangling. The Ref turns
    // false instead, so it is the one to ask after the scene change.
    platform::Ref<Match> ref = &match;
    EXPECT_EQ(match.State, MatchState::Loaded);
    EXPECT_EQ(match.gameObject().name, names::MatchControllerObject);
    int begins = 0, ends = 0;
    auto onBegin = match.OnBegin.Connect([&] { ++begins; });
    auto onEnd = match.OnEnd.Connect([&] { ++ends; });

    // The stand-in controller begins the match 2 s after the scene opened.
    RunFor(1.8);
    EXPECT_EQ(begins, 0);
    // 1.8 s is short of the 2 s delay and 1.8 + 0.3 = 2.1 s is past it, so the two checks close in
    // on the begin from both sides.
    RunFor(0.3);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(match.State, MatchState::Begin);

    // One tap is worth 10 points, which makes the result 10 to 0 and brings up the win title in
    // the lobby.
    Tap(names::BlueScoreButton);
    RunFor(2.5);
    ASSERT_TRUE(Tap(names::EndMatchButton));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(match.State, MatchState::End);
    // The button still takes the tap, so it is the match that has to ignore a second end.
    EXPECT_TRUE(Tap(names::EndMatchButton));  // a second end does nothing more
    EXPECT_EQ(ends, 1);

    ASSERT_TRUE(RunUntil([&] { return InScene(names::LobbyScene); }, 1.0));
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Match::Instance(), nullptr);
    auto* reward = Find<frontend::MatchRewardPanel>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->IsShown());
    EXPECT_TRUE(reward->winTitle->activeSelf());  // the result handed to End: 10 to 0
    EXPECT_FALSE(reward->loseTitle->activeSelf());
    EXPECT_FALSE(reward->drawTitle->activeSelf());
}

TEST_F(MatchTest, AMatchEndedBeforeItBeganStillEndsAndNeverBegins) {
    Match& match = StartMatch();
    int begins = 0, ends = 0;
    auto onBegin = match.OnBegin.Connect([&] { ++begins; });
    auto onEnd = match.OnEnd.Connect([&] { ++ends; });
    // Well inside the 2 s before the begin, so the end arrives while the match is still in its
    // Loaded state.
    RunFor(0.5);
    ASSERT_TRUE(Tap(names::EndMatchButton));
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(RunUntil([&] { return InScene(names::LobbyScene); }, 1.0));
    RunFor(3.0);  // past the moment the begin was due
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(Match::Instance(), nullptr);
    EXPECT_TRUE(Find<frontend::MatchRewardPanel>()->drawTitle->activeSelf());
}

TEST_F(MatchTest, TheClockShowsTheMatchTimeThenCountsDownAndTimeUpEndsTheMatch) {
    Match& match = StartMatch(0, 3);
    auto* board = Find<frontend::ScoreboardManager>();
    ASSERT_NE(board, nullptr);
    int timeUps = 0;
    std::string atTimeUp;
    // The clock's text is copied inside the handler, since it must already read "0s" at the moment
    // the signal fires, not a frame later.
    auto onTimeUp = board->OnTimeUp.Connect([&] {
        ++timeUps;
        atTimeUp = board->remainingTimeText->text;
    });
    // Not a placeholder that jumps when the clock starts: the match's own length.
    EXPECT_EQ(board->remainingTimeText->text, "3s");
    ASSERT_TRUE(RunUntil([&] { return match.State == MatchState::Begin; }, 3.0));
    EXPECT_EQ(board->remainingTimeText->text, "3s");
    const double begun = engine().time().time;
    std::vector<std::pair<double, std::string>> seen;
    std::string last = board->remainingTimeText->text;
    // The 5 s limit turns a clock that stands still into a failed test instead of an endless loop.
    while (timeUps == 0 && engine().time().time - begun < 5.0) {
        RunFrames(1);
        // Read after the frame has run, so the change to "0s" is recorded even though time-up
        // fires in that same frame and ends the loop. The ASSERT on three entries then guards the
        // indexing.
        if (board->remainingTimeText->text != last) {
            last = board->remainingTimeText->text;
            seen.emplace_back(engine().time().time - begun, last);
        }
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].second, "2s");
    EXPECT_EQ(seen[1].second, "1s");
    EXPECT_EQ(seen[2].second, "0s");
    // The changes are due 1, 2 and 3 s after the begin, each within a frame and a half, or 0.025
    // s.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i].first, 1.0 * (i + 1), 1.5 / 60.0);
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(atTimeUp, "0s");
    EXPECT_EQ(match.State, MatchState::End);  // the stand-in controller ended it
    ASSERT_TRUE(RunUntil([&] { return InScene(names::LobbyScene); }, 1.0));
}

TEST_F(MatchTest, TheResultComparesBlueWithRed) {
    StartMatch();
    auto* board = Find<frontend::ScoreboardManager>();
    struct Case {
        int blue, red;
        MatchResultType want;
    };
    for (const Case& c : {Case{20, 10, MatchResultType::Win}, Case{10, 20, MatchResultType::Lose},
                          Case{10, 10, MatchResultType::Draw}, Case{0, 0, MatchResultType::Draw}}) {
        // The scores are set in the data, past the buttons and their animations, because the
        // result is taken from the data and not from the texts on show.
        board->blueUser->Data.Score = c.blue;
        board->redUser->Data.Score = c.red;
        EXPECT_EQ(board->GetResult(), c.want) << c.blue << ":" << c.red;
    }
}

TEST_F(MatchTest, APlayersGainFliesInFromTheButtonThenTheScoreCountsUp) {
    StartMatch();
    auto* board = Find<frontend::ScoreboardManager>();
    frontend::ScoreBoardUser& blue = *board->blueUser;
    const glm::vec2 hit = Find<frontend::TestMatch>()->blueButtonTransform->CanvasPivotPosition();
    // Gains rise from the button to the score: the hint sits below the buttons, out of their way.
    const platform::UiRect hint = platform::RectTransform::Ensure(*Object(names::MatchHint)).CanvasRect();
    // Canvas y grows downwards, so the hint's min.y is its top edge and the button's max().y its
    // bottom edge.
    EXPECT_GE(hint.min.y, Find<frontend::TestMatch>()->blueButtonTransform->CanvasRect().max().y);
    ASSERT_TRUE(Tap(names::BlueScoreButton));
    // The score itself changes at once; just the number on the board lags behind, so a match that
    // ends during the flight still counts the gain.
    EXPECT_EQ(blue.Data.Score, 10);

    platform::Text* gain = nullptr;
    for (platform::Text* t : blue.gameObject().GetComponentsInChildren<platform::Text>())
        if (t->text == "+10") gain = t;
    ASSERT_NE(gain, nullptr);
    // The flying text is destroyed during this test. Both gain and rect dangle from then on, so
    // they are read only while this Ref still holds.
    platform::Ref<platform::Text> gainRef = gain;
    auto& rect = platform::RectTransform::Ensure(gain->gameObject());
    EXPECT_NEAR(rect.CanvasPivotPosition().x, hit.x, 0.5f);
    EXPECT_NEAR(rect.CanvasPivotPosition().y, hit.y, 0.5f);
    EXPECT_EQ(blue.playerScoreText->text, "0");

    RunFor(0.75);
    EXPECT_LT(gain->transform().LocalScale().x, 1.0f);
    EXPECT_GT(gain->transform().LocalScale().x, 0.3f);
    EXPECT_LT(gain->color.a, 1.0f);
    EXPECT_EQ(blue.playerScoreText->text, "0");  // counts only once the text arrived

    RunFor(0.8);  // the flight is over
    ASSERT_TRUE(gainRef);
    const glm::vec2 scoreAt =
        platform::RectTransform::Ensure(blue.playerScoreText->gameObject()).CanvasRect().center();
    EXPECT_NEAR(rect.CanvasPivotPosition().y, scoreAt.y, 1.0f);
    EXPECT_NEAR(gain->transform().LocalScale().x, 0.3f, 1e-3f);
    EXPECT_NEAR(gain->color.a, 0.0f, 1e-3f);
    RunFor(0.2);
    EXPECT_FALSE(gainRef);  // gone 0.1 s after it arrived
    // About 1.75 s after the tap the count is under way, and 0.4 s later it has reached 10. The
    // checks need this order: flight, arrival, then counting.
    const int midway = std::stoi(blue.playerScoreText->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 10);
    RunFor(0.4);
    EXPECT_EQ(blue.playerScoreText->text, "10");

    // The opponent's score counts up in place, with no flying text.
    frontend::ScoreBoardUser& red = *board->redUser;
    ASSERT_TRUE(Tap(names::RedScoreButton));
    // Three texts are the row's own; a flying gain would be a fourth. With no flight to wait for,
    // the count is done 0.55 s after the tap.
    EXPECT_EQ(red.gameObject().GetComponentsInChildren<platform::Text>().size(), 3u);
    RunFor(0.55);
    EXPECT_EQ(red.playerScoreText->text, "10");
}

}  // namespace
}  // namespace driftwood::testing
