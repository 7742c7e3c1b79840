// The league board: a fresh board, the reload that makes opponents gain cups, the stable order,
// a damaged save, and the panel's rows, medals and the rank jump.
#include <gtest/gtest.h>

#include <map>

#include "frontend/leaderboard_item.hpp"
#include "frontend/leaderboard_manager.hpp"
#include "frontend/leaderboard_panel.hpp"
#include "frontend_fixture.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/vertical_layout_group.hpp"

namespace driftwood::testing {
namespace {

namespace names = frontend::names;
using frontend::BoardUser;
using frontend::LeaderboardManager;

class LeaderboardTest : public FrontendFixture {
  protected:
    static void ExpectRankOrder(const std::vector<BoardUser>& users) {
        for (std::size_t i = 0; i < users.size(); ++i) {
            EXPECT_EQ(users[i].rank, static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(users[i - 1].cup, users[i].cup);
            }
        }
    }
    static std::map<std::string, int> CupsByName(const platform::Json& saved) {
        std::map<std::string, int> out;
        for (const auto& row : saved["users"])
            out[row["userName"].get<std::string>()] = row["cup"].get<int>();
        return out;
    }
    // A lobby whose player has played before (so matchmaking does not open by itself).
    frontend::LeaderboardPanel& OpenLobby(int cups) {
        SaveProfile("Marina", 1, 0, cups, 1);
        Open(names::LobbyScene);
        return *Find<frontend::LeaderboardPanel>();
    }
};

TEST_F(LeaderboardTest, AFreshBoardHasThirtyRowsWithThePlayerNeverLast) {
    LeaderboardManager board("Marina", engine());
    const auto& users = board.leaderboard.users;
    ASSERT_EQ(users.size(), 30u);
    ExpectRankOrder(users);
    const BoardUser* self = board.selfUser();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->userName, "Marina");
    EXPECT_EQ(self->cup, 0);
    bool zeroBelow = false;
    for (const BoardUser& u : users) {
        if (&u == self) continue;
        EXPECT_EQ(u.id.rfind("fake", 0), 0u) << u.id;
        EXPECT_GE(u.cup, 0);
        EXPECT_LE(u.cup, 99);
        if (u.cup == 0 && u.rank > self->rank) zeroBelow = true;
    }
    EXPECT_TRUE(zeroBelow);

    // Saved as {"users":[{"id","rank","userName","cup"}...]} in rank order.
    const platform::Json saved = Saved("leaderboard");
    ASSERT_EQ(saved["users"].size(), 30u);
    std::vector<std::string> keys;
    for (auto it = saved["users"][0].begin(); it != saved["users"][0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "rank", "userName", "cup"}));
    EXPECT_EQ(saved["users"][29]["rank"], 30);
}

TEST_F(LeaderboardTest, EachLoadGivesEveryOpponentOneToNineCups) {
    LeaderboardManager first("Marina", engine());
    first.SetCurrentCup(42);
    const auto before = CupsByName(Saved("leaderboard"));
    LeaderboardManager second("Renamed", engine());
    const auto after = CupsByName(Saved("leaderboard"));
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, cups] : before) {
        const int gain = after.at(name) - cups;
        if (name == "Marina") {
            EXPECT_EQ(gain, 0);  // the player's row keeps its cups and its first name
        } else {
            EXPECT_GE(gain, 1) << name;
            EXPECT_LE(gain, 9) << name;
        }
    }
    EXPECT_EQ(second.selfUser()->userName, "Marina");
    ExpectRankOrder(second.leaderboard.users);
}

TEST_F(LeaderboardTest, EqualCupsKeepTheirPreviousOrder) {
    std::vector<BoardUser> users = {
        {"a", 0, "A", 5}, {"b", 0, "B", 9}, {"c", 0, "C", 5}, {"self", 0, "Me", 9}, {"d", 0, "D", 5}};
    LeaderboardManager::OrderUserData(users);
    std::string order;
    for (const auto& u : users) order += u.id + " ";
    EXPECT_EQ(order, "b self a c d ");
    ExpectRankOrder(users);
}

TEST_F(LeaderboardTest, ADamagedSaveIsMendedNotLost) {
    // Unreadable text: a new board.
    prefs().SetString("leaderboard", "{\"users\":[{\"id\":\"se");
    LeaderboardManager unreadable("Marina", engine());
    EXPECT_EQ(unreadable.leaderboard.users.size(), 30u);
    EXPECT_NE(unreadable.selfUser(), nullptr);

    // No row for the player: the opponents stay (and gain as usual), the player is added.
    prefs().SetString(
        "leaderboard",
        R"({"users":[{"id":"fake1","rank":1,"userName":"Olga","cup":50},"junk",)"
        R"({"id":"fake2","rank":2,"userName":"Ivo","cup":20},{"id":"fake3","userName":"NoRank"}]})");
    LeaderboardManager noSelf("Marina", engine());
    const auto& users = noSelf.leaderboard.users;
    ASSERT_EQ(users.size(), 4u);
    ASSERT_NE(noSelf.selfUser(), nullptr);
    EXPECT_EQ(noSelf.selfUser()->userName, "Marina");
    EXPECT_EQ(users[0].userName, "Olga");
    EXPECT_GE(users[0].cup, 51);
    ExpectRankOrder(users);
    EXPECT_EQ(CupsByName(Saved("leaderboard")).count("Marina"), 1u);
}

TEST_F(LeaderboardTest, RowsShowMedalsForTheTopThreeAndNumbersBelow) {
    frontend::LeaderboardPanel& panel = OpenLobby(0);
    panel.Show();
    RunFrames(2);
    const auto& items = panel.items();
    ASSERT_EQ(items.size(), 30u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const frontend::LeaderboardItem& item = *items[i];
        const int rank = static_cast<int>(i) + 1;
        EXPECT_EQ(item.Data.rank, rank);
        EXPECT_EQ(item.cupText->text, std::to_string(item.Data.cup));
        if (rank <= 3) {
            ASSERT_NE(item.rankIcon(), nullptr) << rank;
            EXPECT_EQ(item.rankIcon()->transform().Parent(), &item.rankIconPoint->transform());
            EXPECT_EQ(item.rankText->text, "");  // the placeholder, under the medal
        } else {
            EXPECT_EQ(item.rankIcon(), nullptr) << rank;
            EXPECT_EQ(item.rankText->text, std::to_string(rank));
        }
    }
    // The player's row sits at the centre point's height (or as near as the list's end allows).
    EXPECT_TRUE(panel.canvasGroup->interactable);
}

TEST_F(LeaderboardTest, InitWithAnUnchangedRankOnlyRefreshesThePlayersRow) {
    frontend::LeaderboardPanel& panel = OpenLobby(0);
    const int rank = panel.manager()->selfUser()->rank;
    panel.Init(true);
    RunFor(1.5);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(panel.IsJumping());
    EXPECT_EQ(panel.manager()->selfUser()->rank, rank);
    EXPECT_EQ(panel.selfItem()->Data.rank, rank);
}

TEST_F(LeaderboardTest, InitWithABetterRankShowsThePanelAndJumpsThePlayerUp) {
    frontend::LeaderboardPanel& panel = OpenLobby(0);
    RunFrames(1);
    const int oldRank = panel.manager()->selfUser()->rank;
    ASSERT_GT(oldRank, 5);
    // Enough cups to pass exactly the rows down to rank 4 or so.
    const int cups = panel.manager()->leaderboard.users[3].cup + 1;
    assets().leagueModel->SetWithoutNotify({cups});
    panel.Init(true);
    const int newRank = panel.manager()->selfUser()->rank;
    EXPECT_LT(newRank, oldRank);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_FALSE(panel.canvasGroup->interactable);
    // The views still stand in the old order until the jump.
    EXPECT_EQ(panel.selfItem()->Data.rank, oldRank);

    auto& selfRect = platform::RectTransform::Ensure(panel.selfItem()->gameObject());
    RunFor(0.45);
    EXPECT_EQ(selfRect.transform().Parent(), &panel.contextPanel->transform());  // not yet lifted
    RunFor(0.2);
    EXPECT_EQ(selfRect.transform().Parent(), &panel.jumpObjectParent->transform());
    EXPECT_GT(selfRect.transform().LocalScale().x, 1.0f);
    EXPECT_EQ(panel.emptyObject->transform().Parent(), &panel.contextPanel->transform());
    // Fully grown, the row still fits the clipped layer: its rank and cups are never cut.
    RunFor(0.12);
    const platform::UiRect layer = panel.jumpObjectParent->CanvasRect();
    for (const platform::RectTransform* r :
         {&selfRect, &platform::RectTransform::Ensure(panel.selfItem()->rankText->gameObject()),
          &platform::RectTransform::Ensure(panel.selfItem()->cupText->gameObject())}) {
        EXPECT_GE(r->CanvasRect().min.x, layer.min.x - 0.5f) << r->gameObject().name;
        EXPECT_LE(r->CanvasRect().max().x, layer.max().x + 0.5f) << r->gameObject().name;
    }

    ASSERT_TRUE(RunUntil([&] { return !panel.IsJumping() && panel.canvasGroup->interactable; }, 3.0));
    EXPECT_EQ(selfRect.transform().Parent(), &panel.contextPanel->transform());
    EXPECT_EQ(panel.emptyObject->transform().Parent(), &panel.jumpObjectParent->transform());
    EXPECT_FLOAT_EQ(selfRect.transform().LocalScale().x, 1.0f);
    // The views are back in board order, the player's at its new rank.
    const auto& items = panel.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->Data.rank, static_cast<int>(i) + 1);
        EXPECT_EQ(items[i]->transform().SiblingIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(panel.selfItem()->Data.rank, newRank);
    EXPECT_EQ(panel.selfItem(), items[static_cast<std::size_t>(newRank - 1)].Get());
    // And centred: its middle at the centre point's height, or the list stopped at its top.
    const float rowMiddle = selfRect.CanvasRect().center().y;
    const float centre = panel.centerPoint->CanvasRect().center().y;
    const float listTop = panel.contextPanel->CanvasRect().min.y;
    const float viewTop = panel.scrollRect->rectTransform().CanvasRect().min.y;
    EXPECT_TRUE(std::abs(rowMiddle - centre) < 1.0f || std::abs(listTop - viewTop) < 1.0f);
}

}  // namespace
}  // namespace driftwood::testing
