// The match scene "Game": the scoreboard (both captains, scores, the clock) on top, and under it
// either the duel (a deck, two captains, the stick, the leave button) or, when the run asks for
// it, the test controls that score for either side or end the match.
#include "frontend/duel_captain.hpp"
#include "frontend/duel_controller.hpp"
#include "frontend/duel_goods.hpp"
#include "frontend/duel_player_input.hpp"
#include "frontend/duel_rival_controller.hpp"
#include "frontend/frontend_names.hpp"
#include "frontend/match.hpp"
#include "frontend/score_board_user.hpp"
#include "frontend/scoreboard_manager.hpp"
#include "frontend/test_match.hpp"
#include "frontend/user_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/resources/template.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/floating_joystick.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/frontend/duel_world.hpp"
#include "scenes/frontend/frontend_scene_parts.hpp"
#include "scenes/frontend/see_through_hint.hpp"
#include "scenes/frontend/ui_kit.hpp"

namespace driftwood::scenes {

namespace names = frontend::names;
using platform::GameObject;
using platform::Ref;

namespace {

// The backdrop of the test controls only, as the duel shows a real sea. It takes no raycasts, so
// it never catches a tap.
void BuildWater(UiKit& kit, GameObject& canvas) {
    auto& water = kit.Fill(canvas, "Water").gameObject().AddComponent<platform::Image>();
    water.color = Palette::Sea;
    water.raycastTarget = false;
    // Rings on the water around the duel spot, breathing slowly.
    const float sizes[] = {360.0f, 260.0f, 160.0f};
    // Positions are measured to a ring's top edge, so taking off half the size puts all three
    // centres at 396. The largest starts at 216 and the smallest at 316. The flag, at 346 and 100
    // high, shares that centre. Smaller rings are more opaque, from 0.10 to 0.20.
    for (int i = 0; i < 3; ++i) {
        auto& ring =
            kit.Icon(canvas, "Ring" + std::to_string(i), "fe/ring", kTop, {0.0f, 396.0f - sizes[i] * 0.5f},
                     {sizes[i], sizes[i]}, {1.0f, 1.0f, 1.0f, 0.10f + 0.05f * i});
        // The durations differ (1.6, 1.9 and 2.2 seconds), so the rings drift out of step instead
        // of pulsing as one.
        platform::Tweens::Scale(ring.transform(), 1.06f, 1.6f + 0.3f * i)
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetEase(platform::Ease::InOutSine);
    }
    kit.Icon(canvas, "Flag", "fe/flag", kTop, {0.0f, 346.0f}, {100.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 0.85f});
}

// Makes one player's card and hands its name and score texts to the returned row. The tag is
// fixed, while the name starts empty and is for the scoreboard's code to fill. Wrapping is off for
// the name and score, which keeps each on one line.
frontend::ScoreBoardUser& BuildSide(UiKit& kit, GameObject& board, const char* name, glm::vec2 anchor,
                                    float x, glm::vec4 face, const char* tag) {
    auto& card = kit.Card(board, name, anchor, {x, 0.0f}, {196.0f, 196.0f}, face, 30.0f);
    GameObject& c = card.gameObject();
    auto& row = c.AddComponent<frontend::ScoreBoardUser>();
    kit.Label(c, "Tag", tag, kTop, {0.0f, 14.0f}, {180.0f, 30.0f}, 22.0f, {1.0f, 1.0f, 1.0f, 0.85f}, true);
    auto& playerName =
        kit.Label(c, "Name", "", kTop, {0.0f, 46.0f}, {184.0f, 38.0f}, 26.0f, Palette::White, true);
    playerName.wrap = false;
    row.playerNameText = &playerName;
    auto& score =
        kit.Label(c, "Score", "0", kTop, {0.0f, 90.0f}, {184.0f, 90.0f}, 72.0f, Palette::White, true);
    score.wrap = false;
    score.effect = platform::TextEffect::Shadow;
    row.playerScoreText = &score;
    return row;
}

// Links the board and the match in both directions. `match` may be null, when the scene is opened
// without one, and then the board simply has no match set.
frontend::ScoreboardManager& BuildScoreboard(UiKit& kit, GameObject& canvas, frontend::Match* match) {
    // The width is shared out exactly: two cards of 196 leave 124 in the middle, and the clock of
    // 112 fits there with 6 to spare on each side. Widening a card makes it run under the clock.
    GameObject& boardObject =
        kit.Rect(canvas, "Scoreboard", kTop, {0.0f, 26.0f}, {516.0f, 200.0f}).gameObject();
    boardObject.AddComponent<platform::CanvasGroup>();
    auto& board = boardObject.AddComponent<frontend::ScoreboardManager>();
    board.match = match;
    if (match) match->scoreboard = &board;
    board.blueUser = &BuildSide(kit, boardObject, "BlueSide", {0.0f, 0.0f}, 0.0f, Palette::Blue, "YOU");
    board.redUser = &BuildSide(kit, boardObject, "RedSide", {1.0f, 0.0f}, 0.0f, Palette::Red, "RIVAL");
    // A corner radius of half the size turns the box into a circle. It starts at 40, just below
    // the caption that ends at 36.
    auto& clock = kit.Box(boardObject, "Clock", kTop, {0.0f, 40.0f}, {112.0f, 112.0f}, Palette::Night, 56.0f);
    kit.Label(boardObject, "ClockCaption", "TIME", kTop, {0.0f, 6.0f}, {112.0f, 30.0f}, 22.0f, Palette::Foam,
              true);
    auto& time = kit.Label(clock.gameObject(), "Remaining", "60s", kCentre, {0.0f, 0.0f}, {112.0f, 60.0f},
                           36.0f, Palette::White, true);
    time.wrap = false;
    board.remainingTimeText = &time;
    return board;
}

void BuildTestControls(UiKit& kit, GameObject& canvas, frontend::ScoreboardManager& board,
                       frontend::Match* running) {
    BuildWater(kit, canvas);
    auto& match = canvas.AddComponent<frontend::TestMatch>();
    // The buttons keep this reference and test it before each call, so a click that comes after
    // the component is gone does nothing.
    Ref<frontend::TestMatch> ref = &match;
    match.scoreboard = &board;
    match.match = running;
    ButtonStyle blue;
    blue.face = Palette::Blue;
    blue.lip = Palette::BlueLip;
    blue.fontSize = 36.0f;
    auto& blueButton = kit.MakeButton(canvas, names::BlueScoreButton, "You +10", kTop, {-128.0f, 600.0f},
                                      {236.0f, 140.0f}, blue, [ref] {
                                          if (ref) ref->ButtonBlueScoreIncrease();
                                      });
    match.blueButtonTransform = &blueButton.rectTransform();
    // Starts as a copy of the blue style, so the font size and anything else set there stays the
    // same on both buttons, and only the two colours differ.
    ButtonStyle red = blue;
    red.face = Palette::Red;
    red.lip = Palette::RedLip;
    kit.MakeButton(canvas, names::RedScoreButton, "Rival +10", kTop, {128.0f, 600.0f}, {236.0f, 140.0f}, red,
                   [ref] {
                       if (ref) ref->ButtonRedScoreIncrease();
                   });
    // Below the buttons: the gains rise from them toward the score, never across this line.
    kit.Label(canvas, names::MatchHint, "Tap your button to score!", kTop, {0.0f, 756.0f}, {500.0f, 40.0f},
              28.0f, Palette::Foam, true);
    // The column is tightly packed: the score buttons end at 740, the hint covers 756 to 796 and
    // this button starts at 800. Making one taller means shifting those below it.
    ButtonStyle end;
    end.face = {0.0f, 0.0f, 0.0f, 0.28f};
    end.lip = {0.0f, 0.0f, 0.0f, 0.18f};
    end.fontSize = 28.0f;
    end.icon = "fe/flag";
    kit.MakeButton(canvas, names::EndMatchButton, "End match", kTop, {0.0f, 800.0f}, {300.0f, 72.0f}, end,
                   [ref] {
                       if (ref) ref->ButtonEndMatch();
                   });
}

// Builds the world first, then the controller that runs on it, then the hint and the leave button.
// It works without a match too: the rival gets a stock name and the game settings are loaded from
// the content.
void BuildDuel(UiKit& kit, GameObject& root, GameObject& canvas, frontend::ScoreboardManager& board,
               frontend::Match* match) {
    platform::Engine& engine = kit.engine();
    // The rival is the second entry of the match's players, so a list with fewer than two falls
    // back to "Rival" instead of being read past its end.
    const std::string rivalName =
        match && match->Data.players.size() > 1 ? match->Data.players[1].Name : std::string("Rival");
    // A running match brings its own settings, and the duel uses those so that both work from the
    // same values.
    const frontend::GameSettings game =
        match ? match->Settings : frontend::GameSettings::Load(engine.services().content);
    const frontend::DuelSettings duel = frontend::DuelSettings::Load(engine.services().content);
    DuelWorld world = BuildDuelWorld(root, duel, game, rivalName);

    // The stick sits under every button, so a tap on a button never steers.
    auto& joystick = canvas.AddComponent<platform::FloatingJoystick>();
    // BuildDuelWorld leaves this empty because the stick belongs to the canvas, which it knows
    // nothing about.
    world.playerInput->joystick = &joystick;

    auto& controller = root.AddComponent<frontend::DuelController>();
    controller.settings = duel;
    controller.scoreboard = &board;
    controller.match = match;
    controller.blue = world.blue;
    controller.red = world.red;
    controller.rival = world.rival;
    controller.goods = world.goods;
    controller.camera = world.camera;
    controller.canvas = canvas.GetComponent<platform::Canvas>();
    controller.leagueModel = FrontendAssets(engine).leagueModel;
    // Must be the name RegisterFrontendTemplates registered, as the controller is given only the
    // name and not the builder.
    controller.rivalGainTemplate = kDuelGainTemplate;

    // The hint on a dark pill just under the scoreboard, out of the way of the deck, on two lines
    // when it needs them. Left of the leave button, so neither covers the other. A captain at the
    // back of the deck shows through it.
    GameObject& clearance = engine.CreateObject("HintClearance", &canvas.transform());
    platform::RectTransform::Ensure(clearance).Stretch();
    auto& seeThrough = clearance.AddComponent<SeeThroughHint>();
    seeThrough.group = &clearance.AddComponent<platform::CanvasGroup>();
    // This layer is stretched over the whole canvas, so if it blocked raycasts it would take the
    // touches meant for the stick and the buttons.
    seeThrough.group->blocksRaycasts = false;
    // Starts 10 below the scoreboard, which ends at 226. On a canvas 540 wide the pill covers -250
    // to 50 from the centre and the leave button 90 to 258, so 40 stays free between them.
    auto& pill = kit.Box(clearance, names::MatchHint, kTop, {-100.0f, 236.0f}, {300.0f, 64.0f},
                         {0.0f, 0.0f, 0.0f, 0.35f}, 24.0f);
    seeThrough.area = &pill.rectTransform();
    seeThrough.camera = world.camera;
    seeThrough.bodies = {&world.blue->gameObject(), &world.red->gameObject()};
    pill.raycastTarget = false;
    // A second group inside the clearance layer's own. The controller works on this one and
    // SeeThroughHint on the outer one, so neither overwrites what the other has set.
    controller.hint = &pill.gameObject().AddComponent<platform::CanvasGroup>();
    controller.hintText = &kit.Label(pill.gameObject(), "Text", frontend::DuelController::ReadyHint, kCentre,
                                     {0.0f, 0.0f}, {288.0f, 60.0f}, 24.0f, Palette::White, true);
    controller.hint->blocksRaycasts = false;

    // As with the test buttons, the click handler checks this reference first, so a late click
    // cannot reach a controller that has been destroyed.
    Ref<frontend::DuelController> ref = &controller;
    ButtonStyle leave;
    leave.face = {0.0f, 0.0f, 0.0f, 0.35f};
    leave.lip = {0.0f, 0.0f, 0.0f, 0.2f};
    leave.fontSize = 24.0f;
    // A word only: with the flag beside it, the longer translations ("Verlassen") ran off the face.
    // In the top band, where the stick never starts, well clear of the banner at the bottom.
    kit.MakeButton(canvas, names::LeaveMatchButton, "Leave", {1.0f, 0.0f}, {-12.0f, 236.0f}, {168.0f, 64.0f},
                   leave, [ref] {
                       if (ref) ref->ButtonLeave();
                   });
}

}  // namespace

void BuildGameScene(platform::Engine& engine, const FrontendContext& context) {
    // `wiring` is dereferenced unchecked here and again for the match, so the settings must carry
    // one. The match inside it may be missing.
    EnsureUserManager(engine, *context.settings.wiring);
    EnsureFrontendPilot(engine, context.settings);
    const platform::SignalRegistry* signals = engine.services().signals;
    // Without a signals registry this is false, so the duel is the default.
    const bool testControls = signals && frontend::TestMatch::InUse(*signals);
    frontend::Match* match = context.settings.wiring->match.Get();
    // The builder captures this function's locals by reference, which works because Instantiate
    // runs it before returning. A template registered for later use would have to copy them, as
    // RegisterFrontendScenes does.
    engine.Instantiate(platform::Template("MatchScreen", [&](GameObject& root) {
        UiKit kit(engine);
        kit.Events(root);
        GameObject& canvas = kit.ScreenCanvas(root, "MatchCanvas", 0).gameObject();
        if (testControls) {
            // The board has to exist before the controls that point to it, yet the water added
            // after it would then be drawn over it. Moving the board to the end of its siblings
            // below puts it back on top, with an index far beyond the number of children built
            // here.
            frontend::ScoreboardManager& board = BuildScoreboard(kit, canvas, match);
            BuildTestControls(kit, canvas, board, match);
        } else {
            frontend::ScoreboardManager& board = BuildScoreboard(kit, canvas, match);
            BuildDuel(kit, root, canvas, board, match);
        }
        // Drawn last, so a point gain flies over everything it rose from.
        if (auto* board = canvas.GetComponentInChildren<frontend::ScoreboardManager>())
            platform::RectTransform::Ensure(board->gameObject()).SetSiblingIndex(1 << 20);
    }));
}

}  // namespace driftwood::scenes
