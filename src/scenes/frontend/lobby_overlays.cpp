// The lobby's overlays: league board, reward card, matchmaking.
#include "scenes/frontend/lobby_overlays.hpp"

#include "frontend/frontend_names.hpp"
#include "frontend/leaderboard_panel.hpp"
#include "frontend/match.hpp"
#include "frontend/match_reward_panel.hpp"
#include "frontend/matchmaking_page.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/vertical_layout_group.hpp"
#include "scenes/frontend/frontend_scene_parts.hpp"
#include "scenes/frontend/ui_kit.hpp"

namespace driftwood::scenes {

namespace names = frontend::names;
using platform::GameObject;
using platform::Ref;

namespace {

// Builds the lobby's three overlays as object trees under one root and fills the fields of their
// page components with the widgets made. Each builder starts from OverlayRoot, which gives it a
// screen canvas of its own and a filled panel whose CanvasGroup starts hidden; the sort orders
// rise 10, 20, 30 from board to reward card to matchmaking. The builder then adds the page
// component, hands it models from ProfileAssets, and returns a reference so that the scene builder
// can link the overlays to one another. Click handlers hold a Ref to their panel and test it
// before each call.
GameObject& OverlayRoot(UiKit& kit, GameObject& root, const char* canvasName, const char* panelName,
                        int sortOrder) {
    GameObject& canvas = kit.ScreenCanvas(root, canvasName, sortOrder).gameObject();
    GameObject& panel = kit.Fill(canvas, panelName).gameObject();
    panel.AddComponent<platform::CanvasGroup>().Hide();
    return panel;
}
}  // namespace

// Makes no league rows itself. The panel receives two row templates, the empty Rows container and
// the scroll parts, and the list stays blank until rows are put under contextPanel.
frontend::LeaderboardPanel& BuildLeaderboardOverlay(UiKit& kit, GameObject& root,
                                                    const frontend::ProfileAssets& assets) {
    platform::Engine& engine = kit.engine();
    GameObject& panelObject = OverlayRoot(kit, root, "LeaderboardCanvas", names::LeaderboardPanelObject, 10);
    auto& panel = panelObject.AddComponent<frontend::LeaderboardPanel>();
    // Captured by value in the handlers below, which run long after this function has returned. An
    // empty Ref turns the click into a no-op.
    Ref<frontend::LeaderboardPanel> ref = &panel;
    // The same group that OverlayRoot added and hid, so it has to be fetched after that call and
    // not added a second time.
    panel.canvasGroup = panelObject.GetComponent<platform::CanvasGroup>();
    panel.leagueModel = assets.leagueModel;
    panel.userModel = assets.userModel;
    panel.selfItemTemplate = engine.resources().Load(names::SelfItemTemplate);
    panel.otherItemTemplate = engine.resources().Load(names::OtherItemTemplate);
    // The Spacer object further down is created with zero height; this shared row constant is the
    // height the panel is told to use for it.
    panel.spacerHeight = kBoardRowHeight;
    panel.jumpScale = 1.08f;

    // The backdrop and the close button both end in the same Hide call, so there is one way of
    // closing the board to maintain.
    kit.Backdrop(panelObject, [ref] {
        if (ref) ref->Hide();
    });
    // The viewport below starts at y 128 and is 696 high, so it ends at 824 and leaves 16 of the
    // card's 840. The sides match: (504 - 472) / 2 = 16. Resize card and viewport together.
    auto& card = kit.Card(panelObject, "Card", kTop, {0.0f, 24.0f}, {504.0f, 840.0f});
    GameObject& c = card.gameObject();
    kit.Icon(c, "Trophy", "fe/trophy", {0.0f, 0.0f}, {28.0f, 26.0f}, {52.0f, 52.0f}, Palette::Gold);
    kit.Label(c, "Heading", "League", {0.0f, 0.0f}, {92.0f, 22.0f}, {260.0f, 60.0f}, 42.0f, Palette::Ink,
              true, platform::HorizontalAlign::Left);
    kit.Label(c, "Season", "Top 30 captains", {0.0f, 0.0f}, {94.0f, 80.0f}, {300.0f, 32.0f}, 22.0f,
              Palette::MutedInk, false, platform::HorizontalAlign::Left);
    ButtonStyle close;
    close.face = {0.929f, 0.898f, 0.839f, 1.0f};
    close.lip = Palette::CardLine;
    close.labelColor = Palette::Ink;
    close.icon = "fe/close";
    kit.MakeButton(c, names::LeaderboardCloseButton, "", {1.0f, 0.0f}, {-20.0f, 20.0f}, {76.0f, 76.0f}, close,
                   [ref] {
                       if (ref) ref->Hide();
                   });

    // The list: a clipping viewport, its scrolled rows, and the layer a jumping row floats on.
    auto& viewportImage =
        kit.Box(c, "Viewport", kTop, {0.0f, 128.0f}, {472.0f, 696.0f}, {0.937f, 0.914f, 0.863f, 1.0f}, 22.0f);
    GameObject& viewport = viewportImage.gameObject();
    auto& scroll = viewport.AddComponent<platform::ScrollRect>();
    auto& rows = platform::RectTransform::Ensure(kit.Object(viewport, "Rows"));
    rows.StretchTop(0.0f);
    auto& layout = rows.gameObject().AddComponent<platform::VerticalLayoutGroup>();
    // Rows narrower than the jump layer, so the player's row has room to grow while it jumps.
    layout.padding = {20.0f, 8.0f, 20.0f, 8.0f};
    // Rows alone is the scrolled content. JumpLayer and CenterPoint are built under the viewport
    // beside it, so scrolling the rows does not carry them along.
    scroll.content = &rows;
    GameObject& jumpLayer = kit.Fill(viewport, "JumpLayer").gameObject();
    auto& jumpRect = platform::RectTransform::Ensure(jumpLayer);
    // Insets of 2 leave the layer 472 - 4 = 468 wide. A row with 20 of padding on either side is
    // 432 wide, and 432 * 1.08 (jumpScale) = 466.56, which still fits. A larger jumpScale or a
    // smaller side padding can push the jumping row past the layer.
    jumpRect.Stretch(2.0f, 0.0f, 2.0f, 0.0f);
    // As wide as the jump layer but with no height yet, so it takes up no room until it is given
    // some.
    auto& spacer = kit.Rect(jumpLayer, "Spacer", kTop, {0.0f, 0.0f}, {468.0f, 0.0f});
    // Hangs from the viewport and not from Rows, so it marks the middle of the visible area at any
    // scroll position.
    auto& centre = kit.Rect(viewport, "CenterPoint", kCentre, {0.0f, 0.0f}, {4.0f, 4.0f});

    panel.contextPanel = &rows;
    panel.jumpObjectParent = &jumpRect;
    panel.emptyObject = &spacer;
    panel.centerPoint = &centre;
    panel.scrollRect = &scroll;
    return panel;
}

// The panel returned is only partly linked: BuildLobbyScene still sets its userManager,
// matchmakingPage and leaderboardPanel, which come from outside this builder. Texts such as "0"
// and "1" are starting values, and the labels that change are handed to the panel.
frontend::MatchRewardPanel& BuildRewardOverlay(UiKit& kit, GameObject& root,
                                               const frontend::ProfileAssets& assets) {
    GameObject& panelObject = OverlayRoot(kit, root, "RewardCanvas", names::MatchRewardPanelObject, 20);
    auto& panel = panelObject.AddComponent<frontend::MatchRewardPanel>();
    Ref<frontend::MatchRewardPanel> ref = &panel;
    panel.leagueModel = assets.leagueModel;
    panel.experienceModel = assets.experienceModel;

    // Tapping beside the card takes the same ButtonBack path as the Leaderboard button, so leaving
    // the card has the same effect either way.
    kit.Backdrop(panelObject, [ref] {
        if (ref) ref->ButtonBack();
    });
    auto& card = kit.Card(panelObject, "Card", kTop, {0.0f, 100.0f}, {480.0f, 760.0f});
    GameObject& c = card.gameObject();

    // One ribbon per result; Show switches on the one that applies.
    auto ribbon = [&](const char* name, const char* text, glm::vec4 color) {
        // The offset of -34 lifts the ribbon over the card's top edge. At 100 high it ends at 66,
        // clear of the score row that begins at 80.
        auto& box = kit.Box(c, name, kTop, {0.0f, -34.0f}, {400.0f, 100.0f}, color, 50.0f);
        auto& label = kit.Label(box.gameObject(), "Label", text, kCentre, {0.0f, 0.0f}, {380.0f, 90.0f},
                                52.0f, Palette::White, true);
        label.wrap = false;
        label.effect = platform::TextEffect::Outline;
        label.effectColor = {0.0f, 0.0f, 0.0f, 0.35f};
        // All three ribbons share one position, so each starts switched off and no more than one
        // should be on at a time.
        box.gameObject().SetActive(false);
        // Hands back the box and not the label, so switching the Ref's object takes ribbon and
        // text together.
        return Ref<GameObject>(&box.gameObject());
    };
    panel.winTitle = ribbon("WinTitle", "VICTORY!", Palette::Gold);
    panel.loseTitle = ribbon("LoseTitle", "DEFEAT", {0.467f, 0.522f, 0.608f, 1.0f});
    panel.drawTitle = ribbon("DrawTitle", "DRAW", Palette::Teal);

    // The final score: yours in blue on the left, the rival's in red on the right.
    kit.Label(c, "ScoreYou", "YOU", kTop, {-150.0f, 92.0f}, {100.0f, 40.0f}, 24.0f, Palette::Blue, true);
    kit.Label(c, "ScoreRival", "RIVAL", kTop, {150.0f, 92.0f}, {100.0f, 40.0f}, 24.0f, Palette::Red, true);
    // The score spans x -100 to 100 and exactly fills the gap between YOU (-200 to -100) and RIVAL
    // (100 to 200). With wrapping off it stays on one line.
    auto& score =
        kit.Label(c, "FinalScore", "", kTop, {0.0f, 80.0f}, {200.0f, 64.0f}, 48.0f, Palette::Ink, true);
    score.wrap = false;
    panel.scoreText = &score;

    auto& cups =
        kit.Box(c, "CupChip", kTop, {0.0f, 152.0f}, {300.0f, 96.0f}, {1.0f, 0.949f, 0.808f, 1.0f}, 28.0f);
    kit.Icon(cups.gameObject(), "Trophy", "fe/trophy", {0.0f, 0.5f}, {34.0f, 0.0f}, {64.0f, 64.0f},
             Palette::Gold);
    // Anchored to the chip's right edge, it covers x 106 to 266 of 300, while the trophy covers 34
    // to 98 from the left. More digits therefore grow towards the trophy.
    auto& cupText = kit.Label(cups.gameObject(), "CupCount", "0", {1.0f, 0.5f}, {-34.0f, 0.0f},
                              {160.0f, 80.0f}, 56.0f, Palette::Ink, true, platform::HorizontalAlign::Right);
    cupText.wrap = false;
    panel.currentCupCountText = &cupText;
    kit.Label(c, "CupCaption", "cups this match", kTop, {0.0f, 250.0f}, {300.0f, 34.0f}, 24.0f,
              Palette::MutedInk);

    kit.Label(c, "LevelCaption", "Level", kTop, {0.0f, 290.0f}, {300.0f, 34.0f}, 26.0f, Palette::MutedInk,
              true);
    auto& badge = kit.Box(c, "LevelBadge", kTop, {0.0f, 326.0f}, {100.0f, 100.0f}, Palette::Violet, 50.0f);
    auto& level = kit.Label(badge.gameObject(), "Level", "1", kCentre, {0.0f, 0.0f}, {100.0f, 100.0f}, 52.0f,
                            Palette::White, true);
    level.wrap = false;
    level.effect = platform::TextEffect::Shadow;
    panel.levelText = &level;

    auto& barBack = kit.Box(c, "ExpBar", kTop, {0.0f, 452.0f}, {400.0f, 36.0f}, Palette::CardLine, 18.0f);
    auto& bar = barBack.gameObject().AddComponent<platform::Slider>();
    // The slider only displays progress; the player must not be able to drag it.
    bar.interactable = false;
    // A child of the bar's own box, so the slider's anchors are measured against the full 400 by
    // 36 bar. The size given here is reset below.
    auto& fill = kit.Box(barBack.gameObject(), "Fill", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 36.0f},
                         Palette::Teal, 18.0f);
    fill.raycastTarget = false;
    auto& fillRect = platform::RectTransform::Ensure(fill.gameObject());
    fillRect.sizeDelta = {0.0f, 0.0f};  // the slider's anchors alone size the fill
    bar.fillRect = &fillRect;
    panel.expBar = &bar;
    panel.expPercentText =
        &kit.Label(c, "ExpText", "0/ 100", kTop, {0.0f, 494.0f}, {300.0f, 40.0f}, 28.0f, Palette::Ink, true);

    ButtonStyle again;
    again.fontSize = 34.0f;
    again.icon = "fe/play";
    // The buttons run from 556 to 648 and from 664 to 740, which leaves 20 at the foot of the 760
    // high card. Anything added above has to keep within that.
    kit.MakeButton(c, names::RewardAgainButton, "Play again", kTop, {0.0f, 556.0f}, {400.0f, 92.0f}, again,
                   [ref] {
                       if (ref) ref->ButtonAgain();
                   });
    ButtonStyle back;
    back.face = Palette::Teal;
    back.lip = Palette::TealLip;
    back.fontSize = 30.0f;
    back.icon = "fe/trophy";
    kit.MakeButton(c, names::RewardBackButton, "Leaderboard", kTop, {0.0f, 664.0f}, {400.0f, 76.0f}, back,
                   [ref] {
                       if (ref) ref->ButtonBack();
                   });
    return panel;
}

// Of the context it uses just the pool of user names and the wiring. The two name and cup labels
// reach the page through the side lambda, which writes into the Refs passed to it.
frontend::MatchmakingPage& BuildMatchmakingOverlay(UiKit& kit, GameObject& root,
                                                   const frontend::ProfileAssets& assets,
                                                   const FrontendContext& context) {
    GameObject& page = OverlayRoot(kit, root, "MatchmakingCanvas", names::MatchmakingPageObject, 30);
    auto& mm = page.AddComponent<frontend::MatchmakingPage>();
    mm.leagueModel = assets.leagueModel;
    mm.userModel = assets.userModel;
    mm.matchCountVariable = assets.matchCount;
    mm.userNamePool = context.content.UserNamesText();
    // Copies the wiring pointer and not the context reference, because the callback fires after
    // this function has ended. The match recorded here is what BuildLobbyScene looks up when the
    // lobby is built again, to give it a reward panel.
    mm.onMatchCreated = [wiring = context.settings.wiring](frontend::Match& match) {
        wiring->match = &match;
    };

    auto& bg = kit.Fill(page, "Background").gameObject().AddComponent<platform::Image>();
    // Opaque: the lobby's heading must not show through the search.
    bg.color = {0.039f, 0.118f, 0.212f, 1.0f};
    auto& status = kit.Label(page, "Status", "Searching\u2026", kTop, {0.0f, 96.0f}, {480.0f, 56.0f}, 42.0f,
                             Palette::Foam, true);
    status.wrap = false;
    mm.statusText = &status;
    // The starting hint comes from the page's own constant, so the wording is kept in one place.
    mm.hintText = &kit.Label(page, "Hint", frontend::MatchmakingPage::SearchingHint, kTop, {0.0f, 158.0f},
                             {480.0f, 36.0f}, 24.0f, {0.886f, 0.945f, 0.984f, 0.75f});
    // A gently rocking anchor says "working on it" without a number.
    auto& anchor =
        kit.Icon(page, "Rocking", "fe/anchor", kTop, {0.0f, 210.0f}, {84.0f, 84.0f}, Palette::Teal);
    // The tween starts from the current angle, so this sets one end of the swing. Without it the
    // anchor would rock from 0 to 14 degrees, to one side only.
    anchor.transform().SetLocalEulerDegrees({0.0f, 0.0f, -14.0f});
    // Each sweep takes 0.6 s, so a full swing there and back lasts 1.2 s; -1 repeats it without
    // end.
    platform::Tweens::LocalRotateEuler(anchor.transform(), {0.0f, 0.0f, 14.0f}, 0.6f)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::InOutSine);

    // Builds one captain's card and stores its name and cup labels in the two Refs, which are the
    // page's own fields. Both cards share it, so a layout change here moves both.
    auto side = [&](const char* name, float y, glm::vec4 face, const char* tag,
                    platform::Ref<platform::Text>& nameText, platform::Ref<platform::Text>& cupText) {
        auto& card = kit.Card(page, name, kTop, {0.0f, y}, {460.0f, 156.0f}, face, 30.0f);
        GameObject& c = card.gameObject();
        auto& avatar = kit.Box(c, "Avatar", {0.0f, 0.5f}, {22.0f, 0.0f}, {108.0f, 108.0f},
                               {1.0f, 1.0f, 1.0f, 0.22f}, 54.0f);
        kit.Icon(avatar.gameObject(), "Person", "fe/person", kCentre, {0.0f, 0.0f}, {64.0f, 64.0f},
                 Palette::White);
        kit.Label(c, "Tag", tag, {0.0f, 0.0f}, {150.0f, 22.0f}, {200.0f, 30.0f}, 22.0f,
                  {1.0f, 1.0f, 1.0f, 0.8f}, true, platform::HorizontalAlign::Left);
        // The text column starts at x 150, 20 past the avatar's right edge (22 + 108 = 130). At
        // 290 wide the name ends at 440 of the card's 460, and with wrapping off it keeps to one
        // line.
        auto& n = kit.Label(c, "Name", "", {0.0f, 0.0f}, {150.0f, 54.0f}, {290.0f, 46.0f}, 34.0f,
                            Palette::White, true, platform::HorizontalAlign::Left);
        n.wrap = false;
        nameText = &n;
        kit.Icon(c, "Trophy", "fe/trophy", {0.0f, 0.0f}, {150.0f, 106.0f}, {32.0f, 32.0f}, Palette::Gold);
        auto& cups = kit.Label(c, "Cups", "0", {0.0f, 0.0f}, {190.0f, 102.0f}, {200.0f, 40.0f}, 28.0f,
                               Palette::White, true, platform::HorizontalAlign::Left);
        cupText = &cups;
    };
    // The column runs player card 330 to 486, VS 502 to 592, enemy card 606 to 762. Changing the
    // card height of 156 means moving the two items below.
    side("PlayerCard", 330.0f, Palette::Blue, "YOU", mm.playerNameText, mm.playerCupText);
    auto& vs =
        kit.Label(page, "Versus", "VS", kTop, {0.0f, 502.0f}, {200.0f, 90.0f}, 76.0f, Palette::Gold, true);
    vs.effect = platform::TextEffect::Outline;
    vs.effectColor = {0.27f, 0.13f, 0.0f, 0.85f};
    side("EnemyCard", 606.0f, Palette::Red, "RIVAL", mm.enemyNameText, mm.enemyCupText);
    kit.Label(page, "Tip", "Tip: bump your rival to spill his load!", kTop, {0.0f, 840.0f}, {480.0f, 36.0f},
              24.0f, {0.886f, 0.945f, 0.984f, 0.75f});
    // Done last, once the tree is complete. This overlay is both inactive and hidden by its
    // CanvasGroup, so the object must be activated as well as the group shown.
    page.SetActive(false);
    return mm;
}

}  // namespace driftwood::scenes
