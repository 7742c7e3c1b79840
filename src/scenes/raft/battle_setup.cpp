// Battle set-up of the raft scene.
#include "scenes/raft/battle_setup.hpp"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_ab_manager.hpp"
#include "battle/battle_cloud_controller.hpp"
#include "battle/battle_flow.hpp"
#include "battle/battle_map_controller.hpp"
#include "battle/battle_settings.hpp"
#include "battle/battle_ui_handler.hpp"
#include "battle/cloud_controller.hpp"
#include "battle/damage_ui_effect.hpp"
#include "battle/player_raft_info_handler.hpp"
#include "characters/character_settings.hpp"
#include "core/channel_names.hpp"
#include "core/data_manager.hpp"
#include "game/game_manager.hpp"
#include "platform/camera/frustum_fit.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen_layout.hpp"
#include "platform/ui/text.hpp"
#include "scenes/raft/battle_status_setup.hpp"
#include "scenes/raft/raft_camera.hpp"
#include "scenes/templates/battle_templates.hpp"
#include "scenes/templates/character_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/grid_controller.hpp"
#include "stacks/station_wiring.hpp"

namespace driftwood::scenes {

using namespace platform;

std::array<std::pair<glm::vec3, glm::vec3>, 2> BattleDecks() {
    // Ours: the side along the left rail where the crew line up and board, its whole length, up
    // to a fighter's head; the enemy's at its berth. The rest of our deck (the store, the ships)
    // waits off screen: framing it too would shrink the fighters to specks.
    const glm::vec3 half{kEnemyRaftWidth / 2 + 0.3f, 0.0f, kEnemyRaftLength / 2 + 0.3f};
    return {{{{-6.4f, 0.0f, -8.4f}, {-2.6f, 1.8f, 8.4f}},
             {kBattleParkPoint - half, kBattleParkPoint + half + glm::vec3(0.0f, 1.8f, 0.0f)}}};
}

platform::ScreenInsets BattleSafeInsets() {
    platform::ScreenInsets insets = RaftSafeInsets();
    insets.top = (kBattleStripTop + kBattleStripHeight + 6.0f) / ScreenLayout::Reference.y;
    return insets;
}

namespace {

// The enemy raft parks off our left rail (x = -6.25) with its open side toward us, and comes in
// from far out on the same side.
constexpr glm::vec3 kSpawnPoint{-44.0f, 0.0f, -6.0f};

// Map layout (540×960): the player's raft at the bottom, the five rafts up a winding road.
constexpr glm::vec2 kPlayerRaftAt{330, 785};
constexpr glm::vec2 kRaftAt[5] = {{150, 700}, {390, 575}, {150, 450}, {390, 325}, {200, 195}};

// The wide shot of a battle looks down the player's camera direction from wherever both decks
// (the parked enemy raft and our side of the fight, with the fighters on them) show whole inside
// the part of the screen the HUD, the battle strip and the banner strip leave. Its aim is the deck point
// mid-screen from there, so looking at it keeps the fitted view.
struct WideShot {
    glm::vec3 position, aim;
};
WideShot FitBattleWideShot(Engine& engine) {
    const characters::CharacterSettings s = characters::CharacterSettings::Read(engine.services().content);
    const glm::vec3 back = glm::normalize(s.cameraOffset);
    const glm::quat rotation = LookRotation(-back);
    const glm::vec2 screen = ScreenLayout::Reference;
    const float aspect = screen.x / screen.y;
    std::vector<glm::vec3> points;
    for (const auto& [lo, hi] : BattleDecks())
        for (int i = 0; i < 8; ++i)
            points.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : points) centre += p / static_cast<float>(points.size());
    centre.y = 0.0f;
    const auto fit = FrustumFit::Solve(rotation, s.cameraFieldOfView, aspect, points, BattleSafeInsets());
    if (!fit) return {centre + back * 60.0f, centre};
    const glm::vec3 position = fit->PositionFor(centre, {0.5f, 0.5f}, s.cameraFieldOfView, aspect);
    const glm::vec3 forward = -back;
    return {position, position + forward * (position.y / -forward.y)};
}

Image& Plain(GameObject& parent, const char* name, glm::vec4 colour, glm::vec2 at, glm::vec2 size,
             float radius = 0.0f, const char* sprite = nullptr) {
    Image& image = ui::MakePanel(parent, name, colour, {0.0f, 0.0f}, at - 0.5f * size, size, radius);
    if (sprite) image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// A dotted road from a to b; the dots of one segment, to colour together.
std::vector<Ref<Image>> Road(GameObject& parent, glm::vec2 a, glm::vec2 b) {
    std::vector<Ref<Image>> dots;
    const float length = glm::length(b - a);
    const int n = std::max(2, static_cast<int>(length / 24.0f));
    for (int i = 1; i < n; ++i) {
        const glm::vec2 p = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(n));
        dots.emplace_back(&Plain(parent, "Dot", {1, 1, 1, 1}, p, {11, 11}, 0, "battle/circle"));
    }
    return dots;
}

battle::CloudController& Cloud(GameObject& parent, glm::vec2 at) {
    RectTransform& rect = ui::MakeRect(parent, "Cloud", {0.0f, 0.0f}, at - glm::vec2(100, 95), {200, 130});
    GameObject& cloud = rect.gameObject();
    auto& group = cloud.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    const glm::vec4 white{0.97f, 0.98f, 1.0f, 0.93f};
    for (auto [x, y, w, h] : {std::tuple{40.f, 78.f, 90.f, 66.f}, std::tuple{100.f, 60.f, 110.f, 96.f},
                              std::tuple{160.f, 80.f, 80.f, 60.f}, std::tuple{100.f, 96.f, 170.f, 50.f}})
        Plain(cloud, "Puff", white, {x, y}, {w, h}, 0, "battle/circle");
    auto& controller = cloud.AddComponent<battle::CloudController>();
    controller.group = &group;
    return controller;
}

// Our own raft on the map: white and blue, with the size of the player's side.
battle::PlayerRaftInfoHandler& PlayerRaft(GameObject& parent, const core::DataManager* data, bool sample) {
    RectTransform& rect =
        ui::MakeRect(parent, "PlayerRaft", {0.0f, 0.0f}, kPlayerRaftAt - glm::vec2(110, 60), {220, 120});
    GameObject& raft = rect.gameObject();
    Image& border = Plain(raft, "Border", Rgb(255, 214, 80), {110, 50}, {150, 76}, 18);
    Plain(raft, "Hull", Rgb(190, 140, 86), {110, 50}, {138, 64}, 14);
    Plain(raft, "Mast", Rgb(90, 60, 36), {98, 22}, {6, 56});
    Plain(raft, "Sail", Rgb(245, 245, 240), {118, 16}, {34, 40}, 6);
    Plain(raft, "Stripe", Rgb(40, 80, 170), {118, 16}, {34, 8});
    Text& label = ui::MakeText(raft, "Crew", "1", 30, {0.0f, 0.0f}, {10, 82}, {200, 36});
    label.bold = true;
    label.effect = TextEffect::Outline;
    Text& caption = ui::MakeText(raft, "Caption", "YOUR CREW", 22, {0.0f, 0.0f}, {10, -20}, {200, 28});
    caption.bold = true;
    caption.effect = TextEffect::Outline;
    auto& handler = raft.AddComponent<battle::PlayerRaftInfoHandler>();
    handler.crewCountInfo = &label;
    handler.borderObject = &border.gameObject();
    handler.dataManager = data;
    handler.isSample = sample;
    return handler;
}

}  // namespace

void BuildBattleStage(Engine& engine, battle::BattleFlow& flow, GameObject& raft, GameObject& leftRail) {
    const battle::BattleSettings s = battle::BattleSettings::Read(engine.services().content);
    flow.waterOffsetValue = s.waterOffsetValue;
    flow.boatLeftCollider = &leftRail;

    // The crew line up in two rows along the left rail, facing the enemy raft.
    GameObject& stackPoint = engine.CreateObject("BattleStackPoint", &raft.transform());
    stackPoint.transform().SetLocalPosition({-4.6f, 0.0f, 2.4f});
    stackPoint.transform().SetLocalEulerDegrees({0, -90, 0});
    auto& grid = stackPoint.AddComponent<stacks::GridController>();
    grid.direction = stacks::QueueDirection::Z;
    grid.space = stacks::Vector3Ref::Constant({1.4f, 1.3f, 1.4f});
    grid.groundSize = stacks::Vector2Ref::Constant({4.0f, 1.0f});
    flow.battleGrid = &grid;
    flow.battleStackPoint = &stackPoint;

    GameObject& park = engine.CreateObject("EnemyRaftParkPoint");
    park.transform().SetPosition(kBattleParkPoint);
    GameObject& spawn = engine.CreateObject("EnemyRaftSpawnPoint");
    spawn.transform().SetPosition(kSpawnPoint);
    flow.enemyRaftParkPoint = &park;
    flow.enemyRaftSpawnPoint = &spawn;

    // The approach: from high above our left rail, out over the water the enemy raft sails in
    // on, so it shows coming before it berths.
    GameObject& approach = engine.CreateObject("BattleSequenceCamera");
    approach.transform().SetPosition({-16.0f, 34.0f, -28.0f});
    auto& shot = approach.AddComponent<VirtualCamera>();
    shot.priority = 30;
    shot.blendSeconds = 1.0f;
    const WideShot fitted = FitBattleWideShot(engine);
    GameObject& between = engine.CreateObject("BattleViewTarget");
    between.transform().SetPosition(fitted.aim);
    GameObject& lane = engine.CreateObject("BattleApproachTarget");
    lane.transform().SetPosition({-17.0f, 0.0f, -2.0f});
    shot.lookAt = &lane;
    approach.SetActive(false);
    flow.battleSequenceCamera = &approach;

    // The fight: the camera pulls back and over so both decks stay in view, and comes back after.
    GameObject& wide = engine.CreateObject("BattleWideCamera");
    auto& wideShot = wide.AddComponent<VirtualCamera>();
    wideShot.priority = 20;
    wideShot.follow = &between;
    wideShot.lookAt = &between;
    wideShot.followOffset = fitted.position - fitted.aim;
    wideShot.blendSeconds = 0.8f;
    wide.SetActive(false);
    if (SignalRegistry* signals = engine.services().signals) {
        Ref<GameObject> wideRef(&wide);
        // The wiring lives on an object that stays active, so the shot can be switched on and off.
        auto& rootWiring = between.AddComponent<stacks::StationWiring>();
        rootWiring.subscriptions +=
            signals->GetSignalChannel(core::ChannelNames::BattleStartedEvent).Register([wideRef] {
                if (wideRef) wideRef->SetActive(true);
            });
        rootWiring.subscriptions +=
            signals->GetSignalChannel(core::ChannelNames::BattleEndEvent).Register([wideRef] {
                if (wideRef) wideRef->SetActive(false);
            });
    }
}

battle::BattleMapController* BuildBattleMap(Engine& engine, game::GameManager& gm) {
    SignalRegistry* signals = engine.services().signals;
    if (!signals) return nullptr;
    const battle::BattleSettings s = battle::BattleSettings::Read(engine.services().content);
    SignalChannel& open = signals->GetSignalChannel(core::ChannelNames::OpenBattleMapEvent);
    SignalChannel& close = signals->GetSignalChannel(core::ChannelNames::CloseBattleMapEvent);

    Canvas& canvas = ui::MakeScreenCanvas(engine, "BattleMap", 25);
    GameObject& root = canvas.gameObject();
    root.SetActive(false);  // wakes with every field set
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& ui = root.AddComponent<battle::BattleUIHandler>();

    auto& map = root.AddComponent<battle::BattleMapController>();
    map.chapterInfos = s.chapterInfos;
    map.battleChapterInfo = s.battleChapterInfo;
    map.minimumCrewCount = s.minimumCrewCount;
    map.maximumCrewCount = s.maximumCrewCount;
    map.goldAmountPerCrewMember = s.goldAmountPerCrewMember;
    map.randomizedCrewDataExample.weapon.type = static_cast<core::WeaponType>(s.randomWeapon);
    map.dataManager = gm.dataManager.get();
    map.battleFlow = gm.battleFlow;
    map.facade = gm.facade;
    if (battle::BattleFlow* flow = gm.battleFlow.Get()) flow->battleMap = &map;
    map.closeBattleMapEvent = &close;
    // Asked once here, so the layout, the rafts and the clouds agree.
    map.ResolveSample();
    const bool sample = map.IsSample();

    // Two layouts of the chart: a deep-sea chart, or (the sample) an old parchment one.
    GameObject& layouts = ui::MakeRect(root, "Layouts", {0.0f, 0.0f}, {0, 0}, {540, 960}).gameObject();
    layouts.GetComponent<RectTransform>()->Stretch();
    Image& deep = ui::MakePanel(layouts, "DefaultMap", Rgb(14, 56, 96), {0.5f, 0.5f}, {0, 0}, {540, 960}, 0);
    deep.rectTransform().Stretch();
    for (int i = 1; i < 9; ++i)
        Plain(deep.gameObject(), "Grid", {1, 1, 1, 0.06f}, {270, 110.0f * static_cast<float>(i)}, {540, 2});
    Image& parchment =
        ui::MakePanel(layouts, "AbMap", Rgb(222, 196, 146), {0.5f, 0.5f}, {0, 0}, {540, 960}, 0);
    parchment.rectTransform().Stretch();
    Plain(parchment.gameObject(), "Sea", Rgb(70, 140, 170, 0.5f), {270, 500}, {470, 800}, 40);
    auto& ab = layouts.AddComponent<battle::BattleAbManager>();
    ab.abBattleMap = &parchment.gameObject();
    ab.defaultBattleMap = &deep.gameObject();
    ab.isSample = sample;

    // The road: from our raft to raft 0 (always clear), then segment i-1 up to raft i.
    GameObject& road = ui::MakeRect(root, "Road", {0.0f, 0.0f}, {0, 0}, {540, 960}).gameObject();
    for (auto& dot : Road(road, kPlayerRaftAt, kRaftAt[0])) dot->color = s.pathClearColor;
    auto& clouds = root.AddComponent<battle::BattleCloudController>();
    for (int i = 1; i < 5; ++i) clouds.roadPath.push_back(Road(road, kRaftAt[i - 1], kRaftAt[i]));

    for (glm::vec2 at : kRaftAt) {
        GameObject& point = ui::MakeRect(root, "EnemyUnitSpawnPoint", {0.0f, 0.0f}, at, {0, 0}).gameObject();
        map.enemyUnitSpawnPoints.emplace_back(&point);
    }
    GameObject& sky = ui::MakeRect(root, "Clouds", {0.0f, 0.0f}, {0, 0}, {540, 960}).gameObject();
    for (glm::vec2 at : kRaftAt) clouds.clouds.emplace_back(&Cloud(sky, at));
    clouds.pathActiveColor = s.pathActiveColor;
    clouds.pathClearColor = s.pathClearColor;
    clouds.chapterStatus = &gm.dataManager->chapterStatus;
    clouds.openBattleMapEvent = &open;

    battle::PlayerRaftInfoHandler& own = PlayerRaft(root, gm.dataManager.get(), sample);

    Text& title = ui::MakeText(root, "Chapter", "CHAPTER 1", 44, {0.5f, 0.0f}, {0, 40}, {400, 60});
    title.bold = true;
    title.effect = TextEffect::Outline;
    Text& hint =
        ui::MakeText(root, "Hint", "PICK A RAFT", 26, {0.5f, 0.0f}, {0, 100}, {400, 36}, Rgb(255, 232, 150));
    hint.bold = true;
    Button& closeButton =
        ui::MakeButton(root, "Close", "", {1.0f, 0.0f}, {-20, 30}, {72, 72}, Rgb(190, 60, 52));
    Plain(closeButton.gameObject(), "Cross", {1, 1, 1, 1}, {36, 36}, {44, 44}, 0, "unlock/close");
    SignalChannel* closeRef = &close;
    closeButton.AddListener([closeRef] { closeRef->Raise(); });

    Ref<battle::BattleUIHandler> uiRef(&ui);
    Ref<battle::BattleMapController> mapRef(&map);
    Ref<battle::PlayerRaftInfoHandler> ownRef(&own);
    Ref<Text> titleRef(&title);
    auto& wiring = root.AddComponent<stacks::StationWiring>();
    wiring.subscriptions += open.Register([uiRef, mapRef, ownRef, titleRef] {
        if (uiRef) uiRef->EnableMap();
        if (mapRef) {
            mapRef->SetMapActive(true);
            // Crew lost in a battle changes the danger colours too.
            mapRef->SetEnemyInfos();
        }
        if (ownRef) ownRef->UpdateCrewCountInfo();
        if (titleRef && mapRef && mapRef->chapterStatus())
            titleRef->text = "CHAPTER " + std::to_string(mapRef->chapterStatus()->chapterNumber);
    });
    // A new crew member changes the player's side: the danger colours follow at once.
    wiring.subscriptions +=
        signals->GetSignalChannel(core::ChannelNames::EnemyInfosRefreshEvent).Register([mapRef] {
            if (mapRef) mapRef->SetEnemyInfos();
        });
    wiring.subscriptions += close.Register([uiRef, mapRef] {
        if (uiRef) uiRef->DisableMap();
        if (mapRef) mapRef->SetMapActive(false);
    });
    root.SetActive(true);

    // The red flash over the screen when the player is hurt.
    Canvas& overlayCanvas = ui::MakeScreenCanvas(engine, "DamageOverlay", 12);
    auto& overlayGroup = overlayCanvas.gameObject().AddComponent<CanvasGroup>();
    overlayGroup.blocksRaycasts = false;
    Image& flash = ui::MakePanel(overlayCanvas.gameObject(), "Flash", {0.85f, 0.05f, 0.05f, 0.55f},
                                 {0.5f, 0.5f}, {0, 0}, {540, 960}, 0);
    flash.rectTransform().Stretch();
    flash.raycastTarget = false;
    auto& damage = overlayCanvas.gameObject().AddComponent<battle::DamageUIEffect>();
    damage.health = IntRef::Of(signals->GetSharedInt(kPlayerHealthName));
    damage.canvasGroup = &overlayGroup;
    return &map;
}

}  // namespace driftwood::scenes
