// The lobby: the captain's header (name, level, cups), the big play button, the board and
// community buttons, the way back to the raft, and the overlays above them.
#include "frontend/frontend_names.hpp"
#include "frontend/leaderboard_panel.hpp"
#include "frontend/lobby_page.hpp"
#include "frontend/match.hpp"
#include "frontend/match_reward_panel.hpp"
#include "frontend/matchmaking_page.hpp"
#include "frontend/user_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/template.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/frontend/frontend_scene_parts.hpp"
#include "scenes/frontend/lobby_overlays.hpp"
#include "scenes/frontend/scenery.hpp"
#include "scenes/frontend/ui_kit.hpp"

namespace driftwood::scenes {

namespace names = frontend::names;
using platform::GameObject;
using platform::Ref;

namespace {

// Builds the lobby screen: a base canvas with the night sea, profile header, hero trophy and
// buttons, plus three overlay canvases under the same root. BuildLobbyScene drives it, first
// ensuring the user manager and pilot, then creating everything inside one template callback. The
// helpers either fill label fields of the LobbyPage or attach handlers that call it. Order
// matters: the page and the board exist before the buttons that refer to them, and the links
// between overlays are set once all of them are built.
void BuildHeader(UiKit& kit, GameObject& canvas, frontend::LobbyPage& page) {
    auto& card = kit.Card(canvas, "ProfileCard", kTop, {0.0f, 28.0f}, {500.0f, 156.0f});
    GameObject& c = card.gameObject();
    auto& avatar = kit.Box(c, "Avatar", {0.0f, 0.5f}, {22.0f, 0.0f}, {112.0f, 112.0f}, Palette::Teal, 56.0f);
    kit.Icon(avatar.gameObject(), "Person", "fe/person", kCentre, {0.0f, 0.0f}, {68.0f, 68.0f},
             Palette::White);

    auto& name = kit.Label(c, "UserName", "", kTopLeft, {154.0f, 22.0f}, {326.0f, 48.0f}, 34.0f, Palette::Ink,
                           true, platform::HorizontalAlign::Left);
    name.wrap = false;
    page.userNameText = &name;

    auto& levelChip =
        kit.Box(c, "LevelChip", kTopLeft, {154.0f, 84.0f}, {140.0f, 48.0f}, Palette::Violet, 24.0f);
    kit.Label(levelChip.gameObject(), "Caption", "LEVEL", {0.0f, 0.5f}, {14.0f, 0.0f}, {70.0f, 40.0f}, 22.0f,
              {1.0f, 1.0f, 1.0f, 0.85f}, true, platform::HorizontalAlign::Left);
    page.levelText =
        &kit.Label(levelChip.gameObject(), "Level", "1", {1.0f, 0.5f}, {-14.0f, 0.0f}, {52.0f, 40.0f}, 30.0f,
                   Palette::White, true, platform::HorizontalAlign::Right);

    // Starts at x 308, 14 past the level chip's right edge (154 + 140 = 294), and ends at 478
    // inside the 500 wide card.
    auto& cupChip = kit.Box(c, "CupChip", kTopLeft, {308.0f, 84.0f}, {170.0f, 48.0f},
                            {1.0f, 0.941f, 0.780f, 1.0f}, 24.0f);
    kit.Icon(cupChip.gameObject(), "Trophy", "fe/trophy", {0.0f, 0.5f}, {12.0f, 0.0f}, {34.0f, 34.0f},
             Palette::Gold);
    page.cupCountText =
        &kit.Label(cupChip.gameObject(), "Cups", "0", {1.0f, 0.5f}, {-16.0f, 0.0f}, {110.0f, 40.0f}, 30.0f,
                   Palette::Ink, true, platform::HorizontalAlign::Right);
}

// Decoration only: nothing here is handed to the page, so no later code updates these texts.
void BuildHero(UiKit& kit, GameObject& canvas) {
    kit.Label(canvas, "Heading", "Ready for a duel?", kTop, {0.0f, 222.0f}, {500.0f, 56.0f}, 42.0f,
              Palette::Foam, true);
    kit.Label(canvas, "Subheading", "Beat a rival captain to win cups", kTop, {0.0f, 280.0f}, {500.0f, 36.0f},
              24.0f, {0.886f, 0.945f, 0.984f, 0.75f});
    kit.Icon(canvas, "Glow", "fe/circle", kTop, {0.0f, 322.0f}, {220.0f, 220.0f},
             {0.122f, 0.392f, 0.604f, 0.45f});
    // Shares its centre with the glow made just before it: 350 + 164 / 2 = 432 and 322 + 220 / 2 =
    // 432. The bob below takes its target from the laid-out y plus 10, so it follows the trophy if
    // this position changes. One full bob lasts 2.8 s.
    auto& trophy =
        kit.Icon(canvas, "Trophy", "fe/trophy", kTop, {0.0f, 350.0f}, {164.0f, 164.0f}, Palette::Gold);
    // A slow bob keeps the lobby from looking frozen.
    platform::Tweens::LocalMoveY(trophy.transform(), trophy.transform().LocalPosition().y + 10.0f, 1.4f)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::InOutSine);
}

// The handlers copy the Refs, as the parameters are gone by the time of a click. Play, community
// and raft go through the page, while the leaderboard button shows the board directly.
void BuildButtons(UiKit& kit, GameObject& canvas, Ref<frontend::LobbyPage> page,
                  Ref<frontend::LeaderboardPanel> board) {
    ButtonStyle play;
    play.fontSize = 46.0f;
    play.icon = "fe/play";
    play.cornerRadius = 30.0f;
    kit.MakeButton(canvas, names::PlayButton, "PLAY 1v1", kTop, {0.0f, 566.0f}, {420.0f, 112.0f}, play,
                   [page] {
                       if (page) page->ButtonPlay();
                   });

    ButtonStyle boardStyle;
    boardStyle.face = Palette::Teal;
    boardStyle.lip = Palette::TealLip;
    boardStyle.fontSize = 24.0f;
    boardStyle.icon = "fe/trophy";
    // Two buttons 246 wide, centred at -129 and 129, cover -252 to -6 and 6 to 252, which leaves a
    // gap of 12 between them.
    kit.MakeButton(canvas, names::LeaderboardButton, "Leaderboard", kTop, {-129.0f, 704.0f}, {246.0f, 84.0f},
                   boardStyle, [board] {
                       if (board) board->Show();
                   });
    // Copied after boardStyle is complete, so it keeps that font size and changes only colours and
    // icon. The pair stays alike if the size is edited above.
    ButtonStyle community = boardStyle;
    community.face = Palette::Violet;
    community.lip = Palette::VioletLip;
    community.icon = "fe/heart";
    kit.MakeButton(canvas, names::CommunityButton, "Community", kTop, {129.0f, 704.0f}, {246.0f, 84.0f},
                   community, [page] {
                       if (page) page->ButtonDiscord();
                   });

    ButtonStyle raft;
    // Nearly transparent, so the sea shows through and this button stands back from the ones
    // above.
    raft.face = {1.0f, 1.0f, 1.0f, 0.16f};
    raft.lip = {0.0f, 0.0f, 0.0f, 0.18f};
    raft.labelColor = Palette::Foam;
    raft.fontSize = 26.0f;
    raft.icon = "fe/back";
    kit.MakeButton(canvas, names::RaftButton, "Back to the raft", kTop, {0.0f, 808.0f}, {320.0f, 66.0f}, raft,
                   [page] {
                       if (page) page->ButtonRaft();
                   });
}

}  // namespace

void BuildLobbyScene(platform::Engine& engine, const FrontendContext& context) {
    // Kept because the reward panel needs it at the end. This runs before the template, so the
    // manager is there when the components are created.
    frontend::UserManager& users = EnsureUserManager(engine, *context.settings.wiring);
    EnsureFrontendPilot(engine, context.settings);
    const frontend::ProfileAssets assets = FrontendAssets(engine);
    // The callback captures locals by reference, so it must run before this function returns; it
    // cannot be stored for later use.
    engine.Instantiate(platform::Template("LobbyScreen", [&](GameObject& root) {
        // Lives only as long as the callback. Click handlers must therefore not capture the kit;
        // those here hold Refs to components instead.
        UiKit kit(engine);
        kit.Events(root);
        GameObject& canvas = kit.ScreenCanvas(root, "LobbyCanvas", 0).gameObject();
        BuildNightSea(kit, canvas, 650.0f);

        auto& page = canvas.AddComponent<frontend::LobbyPage>();
        page.userModel = assets.userModel;
        page.leagueModel = assets.leagueModel;
        page.expModel = assets.experienceModel;
        page.matchCountVariable = assets.matchCount;
        page.communityUrl = context.content.communityUrl;
        BuildHeader(kit, canvas, page);
        BuildHero(kit, canvas);

        frontend::LeaderboardPanel& board = BuildLeaderboardOverlay(kit, root, assets);
        // A match recorded in the wiring by the matchmaking callback is given this newly built
        // panel next. On a visit with no match, Get yields null and the step is skipped.
        frontend::MatchRewardPanel& reward = BuildRewardOverlay(kit, root, assets);
        // Back from a match: it shows its result here.
        if (frontend::Match* match = context.settings.wiring->match.Get()) match->rewardPanel = &reward;
        frontend::MatchmakingPage& matchmaking = BuildMatchmakingOverlay(kit, root, assets, context);
        // Has to come after the board is built, since its address goes into the leaderboard
        // button's handler.
        BuildButtons(kit, canvas, &page, &board);

        // These links join objects from different builders, so they wait until all exist. The
        // lobby page and the reward panel get the same matchmaking page, so playing again uses the
        // one overlay.
        page.matchmakingPage = &matchmaking;
        reward.userManager = &users;
        reward.matchmakingPage = &matchmaking;
        reward.leaderboardPanel = &board;
    }));
}

}  // namespace driftwood::scenes
