// Registration of the front-end scenes and what they share: the profile, the templates of the
// board rows, medals and score texts, and the name pool.
#include "scenes/frontend/frontend_scenes.hpp"

#include "frontend/frontend_names.hpp"
#include "frontend/leaderboard_item.hpp"
#include "frontend/test_match.hpp"
#include "frontend/user_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/resources/resources.hpp"
#include "platform/resources/template.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/frontend/duel_world.hpp"
#include "scenes/frontend/frontend_scene_parts.hpp"
#include "scenes/frontend/ui_kit.hpp"

namespace driftwood::scenes {

namespace names = frontend::names;
using platform::GameObject;

frontend::ProfileAssets FrontendAssets(platform::Engine& engine) {
    platform::SignalRegistry* registry = engine.services().signals;
    if (!registry) {
        // Only a bare test engine lacks one; the app always lends it.
        platform::Log::Error("the front-end needs the signals registry");
        // Being static, the fallback outlives this call and is the same registry on every later
        // one, so assets fetched at different times still come from one place.
        static platform::SignalRegistry fallback;
        registry = &fallback;
    }
    return frontend::ProfileAssets::From(*registry);
}

// Safe to call at the start of every scene: the first call builds the manager and records it in
// `wiring`, and later calls return that one for as long as the reference holds it.
frontend::UserManager& EnsureUserManager(platform::Engine& engine, SceneWiring& wiring) {
    if (frontend::UserManager* existing = wiring.userManager.Get()) return *existing;
    const frontend::ProfileAssets assets = FrontendAssets(engine);
    GameObject& root =
        engine.Instantiate(platform::Template(names::UserManagerObject, [assets](GameObject& o) {
            // Wiring happens inside the template's builder, so the manager already has its assets
            // when Instantiate returns. The lambda holds its own copy of them and does not depend
            // on this function's locals.
            o.AddComponent<frontend::UserManager>().Wire(assets);
        }));
    frontend::UserManager* made = root.GetComponent<frontend::UserManager>();
    // Without this record the next scene would find nothing and build a second manager.
    wiring.userManager = made;
    return *made;
}

void EnsureFrontendPilot(platform::Engine& engine, const SceneSettings& settings) {
    settings.EnsurePilot(engine, PilotFlow::Frontend);
}

namespace {

// One board row: rank (or medal), name, cups on a rounded strip.
void BuildBoardRow(GameObject& root, bool self) {
    platform::Engine& engine = root.engine();
    UiKit kit(engine);
    auto& rect = platform::RectTransform::Ensure(root);
    rect.sizeDelta = {468.0f, kBoardRowHeight};
    auto& item = root.AddComponent<frontend::LeaderboardItem>();

    const glm::vec4 face = self ? Palette::SelfRow : Palette::White;
    auto& card =
        kit.Box(root, "Strip", {0.5f, 0.5f}, {0.0f, 0.0f}, {452.0f, kBoardRowHeight - 12.0f}, face, 20.0f);
    GameObject& strip = card.gameObject();
    auto& stripRect = platform::RectTransform::Ensure(strip);
    // Box gave the strip a fixed size, and these anchors now tie it to the row instead. The
    // margins of 16 and 12 give the same 452 by 84 in a row of 468 by 96, but the strip now
    // follows when the row is resized.
    stripRect.anchorMin = {0.0f, 0.0f};
    stripRect.anchorMax = {1.0f, 1.0f};
    stripRect.sizeDelta = {-16.0f, -12.0f};

    item.rankText = &kit.Label(strip, "Rank", "", {0.0f, 0.5f}, {14.0f, 0.0f}, {64.0f, 60.0f}, 30.0f,
                               Palette::MutedInk, true);
    // Lies over the rank label at the left end of the strip. The item receives both, as a row
    // shows either a number or a medal there.
    item.rankIconPoint = &kit.Rect(strip, "RankIconPoint", {0.0f, 0.5f}, {18.0f, 0.0f}, {56.0f, 56.0f});
    auto& name = kit.Label(strip, "Name", "", {0.0f, 0.5f}, {92.0f, 0.0f}, {200.0f, 44.0f}, 28.0f,
                           Palette::Ink, self, platform::HorizontalAlign::Left);
    name.wrap = false;
    item.nameText = &name;
    // The player's row: a warm strip with an orange edge, the name in bold.
    if (self)
        kit.Box(strip, "Accent", {0.0f, 0.5f}, {6.0f, 0.0f}, {8.0f, kBoardRowHeight - 36.0f}, Palette::Orange,
                4.0f);
    // Its right edge is 96 in from the strip's end, and the cups label covers 94 to 14, so the two
    // sit side by side with a gap of 2. A wider label needs the trophy moved.
    kit.Icon(strip, "Trophy", "fe/trophy", {1.0f, 0.5f}, {-96.0f, 0.0f}, {34.0f, 34.0f}, Palette::Gold);
    item.cupText = &kit.Label(strip, "Cups", "0", {1.0f, 0.5f}, {-14.0f, 0.0f}, {80.0f, 44.0f}, 28.0f,
                              Palette::Ink, true, platform::HorizontalAlign::Right);
}

// Sets no size of its own but fills the parent it is placed in, keeping the picture's proportions.
// The rank picks the sprite, so 2 gives "fe/medal2".
void BuildMedal(GameObject& root, int rank) {
    auto& rect = platform::RectTransform::Ensure(root);
    rect.Stretch();
    auto& image = root.AddComponent<platform::Image>();
    image.sprite = "fe/medal" + std::to_string(rank);
    image.preserveAspect = true;
    image.raycastTarget = false;
}

void BuildScoreHitPoint(GameObject& root) {
    auto& rect = platform::RectTransform::Ensure(root);
    rect.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 72.0f});
    auto& text = root.AddComponent<platform::Text>();
    text.text = "+0";
    text.fontSize = 48.0f;
    text.bold = true;
    text.wrap = false;
    text.color = Palette::Gold;
    text.effect = platform::TextEffect::Outline;
    text.effectColor = {0.30f, 0.16f, 0.0f, 0.9f};
}

}  // namespace

// The names used here are the link to the code that spawns these objects, so a template and its
// user must agree on the same constant.
void RegisterFrontendTemplates(platform::Engine& engine) {
    auto& r = engine.resources();
    UiKit::RegisterSprites(engine);
    r.RegisterTemplate(names::SelfItemTemplate, [](GameObject& root) { BuildBoardRow(root, true); });
    r.RegisterTemplate(names::OtherItemTemplate, [](GameObject& root) { BuildBoardRow(root, false); });
    // `rank` is captured by value because the builders run long after the loop has ended. The loop
    // makes one template for each of ranks 1 to 3, the prefix followed by the number.
    for (int rank = 1; rank <= 3; ++rank)
        r.RegisterTemplate(names::RankIconPrefix + std::to_string(rank),
                           [rank](GameObject& root) { BuildMedal(root, rank); });
    r.RegisterTemplate(names::ScoreHitPointTemplate, BuildScoreHitPoint);
    r.RegisterTemplate(kDuelGainTemplate, BuildDuelGain);
}

// Loads the designer settings once and gives every scene builder its own copy of the context,
// since the builders run after this function has returned. Content that changes later is not
// picked up by them. Texts and templates are registered before the scenes that need them.
void RegisterFrontendScenes(platform::Engine& engine, const SceneSettings& settings) {
    FrontendContext context{settings, frontend::FrontendSettings::Load(engine.services().content)};
    engine.resources().RegisterText(names::UserNamesText, context.content.UserNamesText());
    RegisterFrontendTemplates(engine);
    // The choice is stored in the signals registry, where BuildGameScene reads it back. Without a
    // registry it cannot be stored, and the match scene then builds the duel.
    if (settings.testMatch && engine.services().signals)
        frontend::TestMatch::Use(*engine.services().signals, true);
    engine.scenes().Register(names::LoginScene,
                             [context](platform::Engine& e) { BuildLoginScene(e, context); });
    engine.scenes().Register(names::LobbyScene,
                             [context](platform::Engine& e) { BuildLobbyScene(e, context); });
    engine.scenes().Register(names::GameScene,
                             [context](platform::Engine& e) { BuildGameScene(e, context); });
}

}  // namespace driftwood::scenes
