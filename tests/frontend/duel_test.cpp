// The 1v1 duel in the match scene: deliveries scoring on the scoreboard, bumps spilling goods,
// the match's end by time-up and by the leave button, the rival's play, and the duel's content.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/stack_item_data.hpp"
#include "frontend/duel_captain.hpp"
#include "frontend/duel_controller.hpp"
#include "frontend/duel_goods.hpp"
#include "frontend/duel_rival_controller.hpp"
#include "frontend/match.hpp"
#include "frontend/match_reward_panel.hpp"
#include "frontend/score_board_user.hpp"
#include "frontend/scoreboard_manager.hpp"
#include "frontend_fixture.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/frontend/see_through_hint.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/station_item_factory.hpp"

namespace driftwood::testing {
namespace {

namespace names = frontend::names;
using frontend::DuelCaptain;
using frontend::DuelController;
using frontend::Match;
using frontend::MatchState;

// Runs the duel through the real scenes: StartDuel goes from the lobby's play button to a begun
// match, and the tests then place captains, load goods and steer. Results are read from the
// scoreboard, the match tally and the recorded analytics.
class DuelTest : public FrontendFixture {
  protected:
    // Height of the strip at the bottom of the 960-high canvas, so buttons must end at or above y
    // = 876.
    static constexpr float kBannerHeight = 84.0f;

    // The name alone is not enough: while another load is pending, the active scene is about to be
    // replaced.
    bool InScene(const char* scene) {
        return engine().scenes().ActiveScene() == scene && !engine().scenes().LoadPending();
    }

    // A returning player's match from the play button, run until it has begun.
    DuelController& StartDuel(int cups = 0, int matchTime = 60) {
        SaveProfile("Marina", 1, 0, cups, 1);
        Open(names::LobbyScene);
        EXPECT_TRUE(Tap(names::PlayButton));
        EXPECT_TRUE(RunUntil([] { return Match::Instance() != nullptr; }, 7.0));
        // Set in the gap between the match being created and the game scene appearing, so that the
        // duel starts with the test's length.
        Match::Instance()->Settings.MatchTime = matchTime;
        EXPECT_TRUE(RunUntil([&] { return InScene(names::GameScene); }, 1.0));
        RunFrames(1);
        EXPECT_TRUE(RunUntil([] { return Match::Instance()->State == MatchState::Begin; }, 3.0));
        return *Find<DuelController>();
    }

    // Benches the rival where he is, for tests about one captain.
    void BenchRival(DuelController& duel) { duel.rival->StopListen(); }

    // A good straight onto a captain's back, landed.
    void Load(DuelCaptain& captain, const char* type) {
        // Builds the good directly, so a test does not depend on what arrives on the deck. The
        // ASSERT ends only this helper, not the calling test. Game time runs on for 0.4 s per
        // good, so three loads use up 1.2 s of the match clock.
        auto record = std::make_shared<core::StackItemData>();
        record->type = type;
        auto& item = stacks::StationItemFactory::Make(engine(), std::move(record), nullptr);
        item.transform().SetPosition(captain.Position());
        ASSERT_TRUE(captain.bag->AddItem(&item));
        RunFor(0.4);
    }

    // The velocity is cleared along with the move, otherwise the body would carry its old speed
    // away from the new spot.
    void Place(DuelCaptain& captain, glm::vec3 at) {
        captain.transform().SetPosition(at);
        captain.GetComponent<platform::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    }

    // Gives the last end-of-match record, or null if there is none, so tests assert MatchEnds() ==
    // 1 before dereferencing it. The pointer leads into the analytics records and should not be
    // kept once they are cleared.
    const platform::AnalyticsEvent* MatchEnd() {
        const platform::AnalyticsEvent* found = nullptr;
        for (const auto& record : analytics().Records())
            if (record.name == Match::EndEvent) found = &record;
        return found;
    }
    int MatchEnds() {
        int n = 0;
        for (const auto& record : analytics().Records()) n += record.name == Match::EndEvent;
        return n;
    }
};

TEST_F(DuelTest, TheMatchSceneIsTheDuelWithoutTheTestButtons) {
    DuelController& duel = StartDuel();
    EXPECT_TRUE(duel.playing());
    EXPECT_EQ(Object(names::BlueScoreButton), nullptr);
    EXPECT_EQ(Object(names::RedScoreButton), nullptr);
    EXPECT_NE(Object(names::LeaveMatchButton), nullptr);
    RunFor(3.0);
    EXPECT_GT(duel.goods->Loose().size(), 0u);  // goods came aboard once it began

    // Readable at 540x960: no button reaches into the banner strip, and the hint and the leave
    // button stand side by side.
    for (platform::Button* button : engine().FindObjectsOfType<platform::Button>()) {
        const platform::UiRect r = platform::RectTransform::Ensure(button->gameObject()).CanvasRect();
        // Canvas y grows downwards, so max().y is the button's lower edge.
        EXPECT_LE(r.max().y, 960.0f - kBannerHeight) << button->gameObject().name;
        EXPECT_GE(r.min.x, 0.0f) << button->gameObject().name;
        EXPECT_LE(r.max().x, 540.0f) << button->gameObject().name;
    }
    const platform::UiRect hint = platform::RectTransform::Ensure(duel.hint->gameObject()).CanvasRect();
    const platform::UiRect leave =
        platform::RectTransform::Ensure(*Object(names::LeaveMatchButton)).CanvasRect();
    // The overlap's width times height must be 0, so the two may touch along an edge but not cover
    // each other.
    EXPECT_EQ(hint.Intersect(leave).size.x * hint.Intersect(leave).size.y, 0.0f);
}

TEST_F(DuelTest, ThePlayersCaptainRunsAtThePlayerSpeed) {
    DuelController& duel = StartDuel();
    BenchRival(duel);
    DuelCaptain& me = *duel.blue;
    Place(me, {-2.5f, 0.0f, -2.0f});
    engine().input().steer = {1.0f, 0.0f};
    // The captain gets 0.8 s to reach full speed before measuring starts. Distance over the next
    // 0.5 s then gives the steady speed, without the slower start pulling it down.
    RunFor(0.8);
    const glm::vec3 from = me.Position();
    RunFor(0.5);
    const float speed = glm::length(me.Position() - from) / 0.5f;
    EXPECT_NEAR(speed, Match::Instance()->Settings.playerSpeed, 0.1f);
    engine().input().steer = {0.0f, 0.0f};
}

TEST_F(DuelTest, ADeliveryScoresOnceWithItsPointsWhereTheCounterIs) {
    DuelController& duel = StartDuel();
    BenchRival(duel);
    DuelCaptain& me = *duel.blue;
    // Loading takes place away from the counter. On the mat the first good would be delivered
    // before the others were on his back and before the watcher below was connected.
    Place(me, {0.0f, 0.0f, -2.0f});
    Load(me, "Fish");
    Load(me, "Fish");
    Load(me, "Metal");
    const int points = 2 * duel.settings.PointsFor("Fish") + duel.settings.PointsFor("Metal");
    // The whole stack is one delivery: three goods must raise the signal once, with the sum of
    // their points, not three times.
    int delivered = 0, deliveredPoints = 0;
    auto watch = me.OnDelivered.Connect([&](int p, glm::vec3) {
        ++delivered;
        deliveredPoints = p;
    });
    frontend::ScoreBoardUser& row = *duel.scoreboard->blueUser;

    Place(me, me.CounterPosition());
    RunFrames(2);
    ASSERT_EQ(delivered, 1);
    EXPECT_EQ(deliveredPoints, points);
    EXPECT_EQ(row.Data.Score, points);
    EXPECT_EQ(me.Carried(), 0);
    EXPECT_EQ(Match::Instance()->Tally.playerDeliveries, 1);
    // One rising "+n", starting over the counter as the camera shows it.
    std::vector<platform::Text*> gains;
    for (platform::Text* t : row.gameObject().GetComponentsInChildren<platform::Text>())
        if (t->text == "+" + std::to_string(points)) gains.push_back(t);
    ASSERT_EQ(gains.size(), 1u);
    // The expected place is worked out from the world, 1.2 above the counter, and converted to
    // canvas coordinates, so the check follows the camera if it is moved.
    const glm::vec3 expected = duel.CanvasPoint(me.CounterPosition() + glm::vec3(0.0f, 1.2f, 0.0f));
    const glm::vec2 at = platform::RectTransform::Ensure(gains[0]->gameObject()).CanvasPivotPosition();
    EXPECT_NEAR(at.x, expected.x, 1.0f);
    EXPECT_NEAR(at.y, expected.y, 1.0f);
    EXPECT_GT(at.y, 600.0f);  // the player's counter is at the near end, low on the screen
    // The hint above the deck is gone before the number gets near it.
    RunFor(0.4);
    EXPECT_FLOAT_EQ(platform::CanvasGroup::EffectiveAlpha(duel.hint->gameObject()), 0.0f);

    // Standing on the mat with nothing left scores nothing more.
    RunFor(2.0);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(row.Data.Score, points);
    EXPECT_EQ(duel.scoreboard->redUser->Data.Score, 0);

    // The rival's delivery counts on his side, with its number rising over his counter.
    duel.red->OnDelivered.Raise(20, duel.red->CounterPosition());
    EXPECT_EQ(duel.scoreboard->redUser->Data.Score, 20);
    EXPECT_EQ(Match::Instance()->Tally.rivalDeliveries, 1);
    // His number is sought under the duel's own object, while the player's was found under the
    // blue scoreboard row.
    auto rivalGains = [&] {
        int n = 0;
        for (platform::Text* t : duel.gameObject().GetComponentsInChildren<platform::Text>())
            n += t->text == "+20";
        return n;
    };
    EXPECT_EQ(rivalGains(), 1);
    RunFor(1.2);
    EXPECT_EQ(rivalGains(), 0);
}

TEST_F(DuelTest, ABumpKnocksAGoodThatLandsAndCanBePickedUp) {
    DuelController& duel = StartDuel();
    BenchRival(duel);
    // Certain instead of likely, so the outcome does not depend on chance.
    duel.settings.knockChance = 1.0f;
    // A bare deck: no more arrivals, and what was coming has landed and is cleared away.
    duel.goods->StopArrivals();
    RunFor(1.0);
    // Each call takes one good off the deck and gives null when none is in reach, which ends the
    // loop. The radius of 100 is meant to cover the whole deck from its centre.
    while (stacks::StackItem* item = duel.goods->TakeNearest({0.0f, 0.0f, 0.0f}, 100.0f))
        engine().Destroy(&item->gameObject());
    DuelCaptain& me = *duel.blue;
    DuelCaptain& rival = *duel.red;
    Place(rival, {0.0f, 0.0f, 1.0f});
    Load(rival, "Wood");
    Load(rival, "Fish");
    // Placed after the rival is loaded, 1.5 short of him along z, so the run-up starts with his
    // stack complete.
    Place(me, {0.0f, 0.0f, -0.5f});
    engine().input().steer = {0.0f, 1.0f};  // straight into him
    ASSERT_TRUE(RunUntil([&] { return duel.knocks() == 1; }, 2.0));
    engine().input().steer = {0.0f, 0.0f};
    EXPECT_EQ(rival.Carried(), 1);
    EXPECT_EQ(me.Carried(), 0);
    const glm::vec3 rivalAt = rival.Position();

    // The knocked good is in flight at first and counts as loose only after landing, so the count
    // is waited for instead of read at once.
    ASSERT_TRUE(RunUntil([&] { return duel.goods->Loose().size() == 1; }, 1.0));
    stacks::StackItem* knocked = duel.goods->Loose().front();
    const glm::vec3 landed = knocked->transform().Position();
    // Wood was loaded first and Fish second, so losing Fish shows that goods leave from the top.
    EXPECT_EQ(knocked->Type(), "Fish");  // the top of his stack
    EXPECT_NEAR(landed.y, 0.0f, 0.05f);
    EXPECT_TRUE(duel.settings.OnDeck(landed));
    // The bump came from smaller z, so away from the bumper means a larger z than the rival's.
    EXPECT_GT(landed.z, rivalAt.z);  // pushed on, away from the bumper
    // Time for a second knock to show up if one contact were counted repeatedly.
    RunFor(1.5);
    EXPECT_EQ(duel.knocks(), 1);  // one bump, one good

    Place(me, {landed.x, 0.0f, landed.z - 0.3f});
    RunFrames(2);
    EXPECT_EQ(me.Carried(), 1);
    EXPECT_TRUE(duel.goods->Loose().empty());
}

TEST_F(DuelTest, TimeUpEndsTheMatchWithTheScoreboardsResult) {
    // The match lasts 3 s, of which Load uses 0.4 s, so the delivery still falls well before
    // time-up.
    DuelController& duel = StartDuel(0, 3);
    BenchRival(duel);
    DuelCaptain& me = *duel.blue;
    Load(me, "Fish");
    Place(me, me.CounterPosition());
    int ends = 0;
    auto onEnd = Match::Instance()->OnEnd.Connect([&] { ++ends; });
    frontend::MatchResultType atTimeUp{};
    // The result is read inside the time-up signal, which shows that the score is already settled
    // when listeners hear of it.
    auto onTimeUp = duel.scoreboard->OnTimeUp.Connect([&] { atTimeUp = duel.scoreboard->GetResult(); });
    ASSERT_TRUE(
        RunUntil([] { return Match::Instance() && Match::Instance()->State == MatchState::End; }, 4.0));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(atTimeUp, frontend::MatchResultType::Win);
    EXPECT_FALSE(duel.playing());

    // Asserted before MatchEnd() is dereferenced below, and it shows that the end was reported
    // once.
    ASSERT_EQ(MatchEnds(), 1);
    const platform::Json& p = MatchEnd()->params;
    const int points = duel.settings.PointsFor("Fish");
    EXPECT_EQ(p["player_score"], points);
    EXPECT_EQ(p["rival_score"], 0);
    EXPECT_EQ(p["player_deliveries"], 1);
    EXPECT_EQ(p["rival_deliveries"], 0);
    EXPECT_EQ(p["result"], "win");

    ASSERT_TRUE(RunUntil([&] { return InScene(names::LobbyScene); }, 1.0));
    RunFrames(1);
    auto* reward = Find<frontend::MatchRewardPanel>();
    EXPECT_TRUE(reward->winTitle->activeSelf());
    // With a fish worth 10, for example, the panel in the lobby would read "10 : 0".
    EXPECT_EQ(reward->scoreText->text, std::to_string(points) + " : 0");
}

TEST_F(DuelTest, LeavingEarlyEndsTheMatchOnceAsALoss) {
    DuelController& duel = StartDuel(0, 5);
    BenchRival(duel);
    DuelCaptain& me = *duel.blue;
    const int points = duel.settings.PointsFor("Metal");
    Load(me, "Metal");
    Place(me, me.CounterPosition());
    RunFrames(2);  // ahead on the board, and still the one who left
    int ends = 0;
    auto onEnd = Match::Instance()->OnEnd.Connect([&] { ++ends; });
    ASSERT_TRUE(Tap(names::LeaveMatchButton));
    // The button still accepts the tap, so ending once has to come from the match's own handling
    // and not from the button being gone.
    EXPECT_TRUE(Tap(names::LeaveMatchButton));  // a second tap before the lobby is there
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(RunUntil([&] { return InScene(names::LobbyScene); }, 1.0));
    // Six seconds exceed the whole 5 s match, so a countdown left running would have ended it a
    // second time by now.
    RunFor(6.0);  // past the moment time-up was due
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(MatchEnds(), 1);
    // The player led on points, yet leaving counts as a loss. The score he had reached is still
    // reported unchanged.
    EXPECT_EQ(MatchEnd()->params["result"], "lose");
    EXPECT_EQ(MatchEnd()->params["player_score"], points);
    EXPECT_TRUE(Find<frontend::MatchRewardPanel>()->loseTitle->activeSelf());
}

TEST_F(DuelTest, TheRivalStaysOnTheDeckNeverIdlesAndScores) {
    // One weak and one strong rival, since staying on the deck, keeping busy and scoring must hold
    // at both ends of the skill range.
    for (float skill : {0.2f, 0.95f}) {
        SCOPED_TRACE(skill);
        engine().DestroyAllObjects();
        analytics().Clear();
        DuelController& duel = StartDuel();
        duel.rival->SetSkill(skill);
        DuelCaptain& rival = *duel.red;
        double stillSince = engine().time().time, longestStill = 0.0;
        glm::vec3 last = rival.Position();
        bool offDeck = false;
        // 2400 frames, or 40 s at 60 frames a second, which stays inside the default match time of
        // 60 s.
        for (int frame = 0; frame < 40 * 60; ++frame) {
            RunFrames(1);
            const glm::vec3 at = rival.Position();
            offDeck = offDeck || !duel.settings.OnDeck(at);
            const double now = engine().time().time;
            // Moving more than 0.1 / 60 in a frame, about 0.1 per second, counts as moving and
            // restarts the still period. A rival who stops at 10.0 s and moves again at 11.2 s
            // gives a longest pause of about 1.2 s, under the limit of 1.5.
            if (glm::length(at - last) > 0.1f / 60.0f) stillSince = now;
            longestStill = std::max(longestStill, now - stillSince);
            last = at;
        }
        // Gathered into one flag, so leaving the deck gives one failure instead of one per frame.
        EXPECT_FALSE(offDeck);
        EXPECT_LT(longestStill, 1.5);
        EXPECT_GT(duel.scoreboard->redUser->Data.Score, 0);
        EXPECT_GT(Match::Instance()->Tally.rivalDeliveries, 0);
        // StartDuel waits for Match::Instance() to be non-null, and a match left over from the
        // first skill would satisfy that at once.
        if (Match* m = Match::Instance()) engine().Destroy(&m->gameObject());
    }
}

// The hint under the scoreboard never hides a captain: one at the back of the deck, drawn under it,
// shows through (the hint fades to a ghost), and it comes back once he has moved on.
TEST_F(DuelTest, ACaptainUnderTheHintShowsThroughIt) {
    DuelController& duel = StartDuel();
    BenchRival(duel);
    auto* hint = Find<scenes::SeeThroughHint>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->group);
    RunFor(0.5);
    EXPECT_FALSE(hint->Covering()) << "nobody stands at the back at the start";
    EXPECT_FLOAT_EQ(hint->group->alpha, 1.0f);
    // Walked to the back of the deck, left of the middle, where the hint hangs on screen.
    bool under = false;
    for (float z = duel.settings.counterDistance; z < duel.settings.counterDistance + 3.0f && !under;
         z += 0.25f) {
        Place(*duel.red, {-1.5f, 0.0f, z});
        RunFrames(2);
        under = hint->Covering() && duel.settings.OnDeck(duel.red->Position());
    }
    ASSERT_TRUE(under) << "the back of the deck reaches under the hint";
    RunFor(0.5);
    EXPECT_LE(platform::CanvasGroup::EffectiveAlpha(*Object(names::MatchHint)), hint->coveredAlpha + 0.01f);
    Place(*duel.red, {0.0f, 0.0f, 0.0f});
    RunFor(0.5);
    EXPECT_FALSE(hint->Covering());
    EXPECT_FLOAT_EQ(hint->group->alpha, 1.0f);
}

TEST_F(DuelTest, ABadDuelValueNamesTheFileAndField) {
    platform::Content content;
    ASSERT_TRUE(content.LoadText(
        "duel", R"({"bump": {"knockChance": 2}, "goods": {"types": {"Fish": {"points": 0}}}})"));
    const frontend::DuelSettings s = frontend::DuelSettings::Load(&content);
    // Both bad values, a chance of 2 and 0 points, are replaced by the built-in ones, so Fish is
    // worth 10 again.
    EXPECT_FLOAT_EQ(s.knockChance, frontend::DuelSettings{}.knockChance);
    EXPECT_EQ(s.PointsFor("Fish"), 10);
    auto has = [&](const std::string& text) {
        for (const std::string& e : content.Errors())
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    // The message gives the file, the dotted path to the field and the rule it broke, enough to
    // find the slip without a debugger.
    EXPECT_TRUE(has("duel.json: bump.knockChance: must be between 0 and 1"));
    EXPECT_TRUE(has("duel.json: goods.types.Fish.points: must be above 0"));
    EXPECT_TRUE(has("duel.json: deck.width"));  // required values that are missing are named too
}

}  // namespace
}  // namespace driftwood::testing
