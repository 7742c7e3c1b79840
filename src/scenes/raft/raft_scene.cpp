// Raft scene set-up: what an editor's scene file would hold, written once.
#include "scenes/raft/raft_scene.hpp"

#include "battle/battle_flow.hpp"
#include "battle/particle_controller.hpp"
#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/auto_saver.hpp"
#include "core/channel_names.hpp"
#include "core/data_manager.hpp"
#include "core/raft_layout.hpp"
#include "core/shared_value_names.hpp"
#include "core/unlock_item_keys.hpp"
#include "core/unlock_point_object.hpp"
#include "economy/claim_money_panel.hpp"
#include "economy/client_controller.hpp"
#include "economy/store_controller.hpp"
#include "game/game_manager.hpp"
#include "onboarding/goal_pointer_view.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/floating_joystick.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/world_label_layout.hpp"
#include "publisher/ads_info_view.hpp"
#include "publisher/vk_manager.hpp"
#include "scenes/raft/battle_setup.hpp"
#include "scenes/raft/battle_status_setup.hpp"
#include "scenes/raft/edge_pointers.hpp"
#include "scenes/raft/onboarding_setup.hpp"
#include "scenes/raft/progress_reporter.hpp"
#include "scenes/raft/raft_camera.hpp"
#include "scenes/raft/raft_hud.hpp"
#include "scenes/raft/raft_props.hpp"
#include "scenes/raft/save_limits_setup.hpp"
#include "scenes/raft/upgrade_panel_setup.hpp"
#include "scenes/sound_setup.hpp"
#include "scenes/templates/character_templates.hpp"
#include "scenes/templates/unlock_point_templates.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/station_wiring.hpp"
#include "stacks/trash_bin_controller.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

constexpr float kDeckWidth = 12.5f;
constexpr float kDeckLength = 16.5f;

GameObject& AddShape(Engine& engine, Transform* parent, const char* name, Shape shape, glm::vec4 color,
                     glm::vec3 size, glm::vec3 position, bool shadow = false) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    auto& r = o.AddComponent<MeshRenderer>(shape, MakeMaterial(name, color), size);
    r.castShadow = shadow;
    return o;
}

MeshRenderer& BuildSea(Engine& engine) {
    GameObject& sea = AddShape(engine, nullptr, "Sea", Shape::Plane, {0.1f, 0.46f, 0.62f, 1.0f},
                               {260, 1, 260}, {0, -0.45f, 0});
    auto& renderer = *sea.GetComponent<MeshRenderer>();
    renderer.material->surfaceNoise = true;
    // The swell drifts slowly all the time; a battle pushes it further (the battle flow).
    Tweens::TextureOffset(renderer, "_SurfaceNoise", {0.6f, 1.0f}, 30.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    return renderer;
}

struct RaftBuild {
    GameObject* raft = nullptr;
    GameObject* leftRail = nullptr;  // the battle opens it to board the enemy raft
};

RaftBuild BuildRaft(Engine& engine) {
    GameObject& raft = engine.CreateObject("Raft");
    // Logs under a plank deck: the silhouette reads as a raft from above.
    const glm::vec4 log{0.55f, 0.36f, 0.2f, 1.0f};
    for (int i = 0; i < 9; ++i) {
        float x = -kDeckWidth / 2 + 0.7f + static_cast<float>(i) * (kDeckWidth - 1.4f) / 8.0f;
        AddShape(engine, &raft.transform(), "Log", Shape::Cylinder, log, {1.2f, kDeckLength + 0.8f, 1.2f},
                 {x, -0.75f, 0})
            .transform()
            .SetLocalEulerDegrees({90, 0, 0});
    }
    AddShape(engine, &raft.transform(), "Deck", Shape::Box, {0.78f, 0.58f, 0.36f, 1.0f},
             {kDeckWidth, 0.3f, kDeckLength}, {0, -0.15f, 0});
    for (int i = 1; i < 11; ++i) {
        float z = -kDeckLength / 2 + kDeckLength * static_cast<float>(i) / 11.0f;
        AddShape(engine, &raft.transform(), "Seam", Shape::Box, {0.62f, 0.45f, 0.27f, 1.0f},
                 {kDeckWidth, 0.02f, 0.06f}, {0, 0.005f, z});
    }
    // Rails all round: posts and a low solid edge the player cannot walk through.
    struct Rail {
        glm::vec3 position, size;
    };
    const float hw = kDeckWidth / 2, hl = kDeckLength / 2;
    RaftBuild build{&raft, nullptr};
    for (Rail r :
         {Rail{{0, 0.25f, hl}, {kDeckWidth, 0.5f, 0.25f}}, Rail{{0, 0.25f, -hl}, {kDeckWidth, 0.5f, 0.25f}},
          Rail{{hw, 0.25f, 0}, {0.25f, 0.5f, kDeckLength}},
          Rail{{-hw, 0.25f, 0}, {0.25f, 0.5f, kDeckLength}}}) {
        GameObject& rail = AddShape(engine, &raft.transform(), "Rail", Shape::Box, {0.48f, 0.3f, 0.16f, 1.0f},
                                    r.size, r.position, true);
        rail.AddComponent<BoxCollider>(r.size);
        if (r.position.x < -hw + 0.01f) build.leftRail = &rail;
    }
    DressRaft(raft, kDeckWidth, kDeckLength);
    // The player's raft volume (characters know they are aboard by it).
    GameObject& space = engine.CreateObject("RaftSpace", &raft.transform());
    space.tag = "RaftSpace";
    space.AddComponent<BoxCollider>(glm::vec3(kDeckWidth, 2.0f, kDeckLength), true);
    return build;
}

// The arrow toward the next goal, on the HUD.
void BuildGoalPointer(Engine& engine, const RaftHud& hud, characters::OwnerController& player,
                      const game::GameManager& gm) {
    if (!hud.canvas) return;
    GameObject& holder = engine.CreateObject("GoalPointer", &hud.canvas->transform());
    auto& view = holder.AddComponent<onboarding::GoalPointerView>();
    view.slots = gm.slots;
    if (!engine.resources().LoadSprite("hud/goalDisc")) {
        engine.resources().RegisterSprite({"hud/goalDisc", "circle", {0.07f, 0.16f, 0.26f, 0.85f}, ""});
        engine.resources().RegisterSprite({"hud/goalArrow", "icon:arrow", {1.0f, 0.84f, 0.2f, 1.0f}, ""});
    }
    Image& disc = ui::MakePanel(holder, "Arrow", {1, 1, 1, 1}, {0.0f, 0.0f}, {0, 0}, {76, 76}, 0);
    disc.sprite = "hud/goalDisc";
    disc.raycastTarget = false;
    disc.rectTransform().pivot = {0.5f, 0.5f};
    Image& arrow = ui::MakePanel(disc.gameObject(), "Head", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {58, 58}, 0);
    arrow.sprite = "hud/goalArrow";
    arrow.raycastTarget = false;
    disc.gameObject().SetActive(false);
    view.pointer = &disc.rectTransform();
    view.player = player.crewController.Get();
    if (SignalRegistry* signals = engine.services().signals) {
        view.gold = &signals->GetSharedInt(core::SharedValueNames::PlayerGoldAmount);
        view.hidden = &signals->GetSharedBool(core::SharedValueNames::IsBattleMode);
    }
    view.keepClear = RaftSafeInsets();
}

// Arrows on the screen's edge toward the ship at the head of each store's queue, while the close
// camera leaves it out of view: it is where the goods go.
void BuildQueueHeadPointers(Engine& engine, const RaftHud& hud) {
    if (!hud.canvas) return;
    GameObject& holder = engine.CreateObject("QueueHeadPointers", &hud.canvas->transform());
    auto& pointers = holder.AddComponent<EdgePointers>();
    if (!engine.resources().LoadSprite("hud/edgeDisc")) {
        engine.resources().RegisterSprite({"hud/edgeDisc", "circle", {0.07f, 0.16f, 0.26f, 0.85f}, ""});
        engine.resources().RegisterSprite({"hud/edgeHead", "triangle", {1.0f, 1.0f, 1.0f, 0.95f}, ""});
        engine.resources().RegisterSprite({"hud/edgeCoin", "icon:coin", {1.0f, 0.8f, 0.2f, 1.0f}, ""});
    }
    for (int i = 0; i < 2; ++i) {
        Image& disc = ui::MakePanel(holder, "ShipPointer", {1, 1, 1, 1}, {0.0f, 0.0f}, {0, 0}, {64, 64}, 0);
        disc.sprite = "hud/edgeDisc";
        disc.raycastTarget = false;
        disc.rectTransform().pivot = {0.5f, 0.5f};
        Image& coin =
            ui::MakePanel(disc.gameObject(), "Coin", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {36, 36}, 0);
        coin.sprite = "hud/edgeCoin";
        coin.raycastTarget = false;
        // The head sits on the disc's rim, pointing out along +x (the triangle points up: turned).
        Image& head =
            ui::MakePanel(disc.gameObject(), "Head", {1, 1, 1, 1}, {0.5f, 0.5f}, {38, 0}, {22, 18}, 0);
        head.sprite = "hud/edgeHead";
        head.raycastTarget = false;
        head.transform().SetLocalEulerDegrees({0, 0, 90});
        disc.gameObject().SetActive(false);
        pointers.pointers.emplace_back(&disc.rectTransform());
    }
    pointers.keepClear = RaftSafeInsets();
    if (SignalRegistry* signals = engine.services().signals)
        pointers.hidden = &signals->GetSharedBool(core::SharedValueNames::IsBattleMode);
    pointers.targets = [&engine] {
        std::vector<GameObject*> heads;
        engine.ForEachObjectOfType<economy::StoreController>([&](economy::StoreController* store) {
            if (economy::ClientController* head = store->FirstClient()) heads.push_back(&head->gameObject());
        });
        return heads;
    };
}

// Sparkles over every slot whose building opens.
void BuildUnlockSparkles(Engine& engine, const game::GameManager& gm, SignalRegistry& signals) {
    GameObject& holder = engine.CreateObject("UnlockParticles");
    auto& particles = holder.AddComponent<battle::ParticleController>();
    particles.unlockParticle = UnlockPointTemplateNames::UnlockParticle;
    particles.slots = gm.slots;
    Ref<battle::ParticleController> ref(&particles);
    holder.AddComponent<stacks::StationWiring>().subscriptions +=
        signals.GetIntChannel(core::ChannelNames::UnlockEvent).Register([ref](int slotID) {
            if (ref) ref->PlayUnlockParticle(slotID);
        });
}

}  // namespace

void BuildRaftScene(Engine& engine, const SceneSettings& settings) {
    SignalRegistry* signals = engine.services().signals;
    Content* content = engine.services().content;
    if (!signals || !content) return;
    SceneWiring& wiring = *settings.wiring;

    EventSystem& events = engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    SetupSound(engine, *signals);

    MeshRenderer& sea = BuildSea(engine);
    RaftBuild built = BuildRaft(engine);
    GameObject& raft = *built.raft;
    core::RaftLayout layout = core::RaftLayout::Load(*content);

    // The scene root is built inactive so every field is wired before it wakes.
    GameObject& root = engine.CreateObject("GameManager");
    root.SetActive(false);
    // The battles first: a new scene has none, before the world is built.
    auto& flow = root.AddComponent<battle::BattleFlow>();
    auto& gm = root.AddComponent<game::GameManager>();
    gm.battleFlow = &flow;
    wiring.battleFlow = &flow;
    flow.waterShader = &sea;
    gm.dataManager = std::make_unique<core::DataManager>(engine);
    gm.facade = wiring.facade;
    // The buildings the world builder makes get the world and the battles from their templates.
    wiring.raftRoot = &root;
    wiring.raftWorld = gm.dataManager.get();
    gm.dataManager->saveLimits = SaveLimitsFor(*content, *signals, gm.dataManager->unlockPointHolder);
    gm.slots = layout.BuildSlots(engine, &raft.transform());
    gm.crewSpawnPoints = layout.BuildCrewSpawnPoints(engine, &raft.transform());
    gm.crewHrSpawnInterval = &signals->Get<SharedFloat>(core::SharedValueNames::CrewHrSpawnInterval);
    gm.crewPricingValueList = &signals->Get<IntList>("crewPricingValueList");
    gm.isBattleMode = &signals->Get<SharedBool>(core::SharedValueNames::IsBattleMode);
    flow.dataManager = gm.dataManager.get();
    flow.battleID = &signals->Get<SharedInt>(core::SharedValueNames::BattleID);
    flow.isBattleMode = gm.isBattleMode;
    flow.battleStartedEvent = &signals->Get<SignalChannel>(core::ChannelNames::BattleStartedEvent);
    flow.battleEndEvent = &signals->Get<SignalChannel>(core::ChannelNames::BattleEndEvent);
    BuildBattleStage(engine, flow, raft, *built.leftRail);
    BuildUnlockSparkles(engine, gm, *signals);

    // The ground gold lies mid-deck, where the player starts.
    GameObject* ground = engine.Instantiate("GroundGold", &raft.transform());
    if (ground) {
        ground->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        gm.groundStack = ground->GetComponent<stacks::StackController>();
    }

    // The bin stands at the far end of the walkway, beside the store column, off every route.
    if (GameObject* bin = engine.Instantiate("TrashBin", &raft.transform())) {
        bin->transform().SetLocalPosition({2.0f, 0.0f, 7.3f});
        if (auto* trash = bin->GetComponent<stacks::TrashBinController>()) {
            trash->dataManager = gm.dataManager.get();
            wiring.trashBin = trash;
        }
    }

    RaftHud hud = BuildRaftHud(engine, wiring.facade.Get(), gm);
    BuildBattleStatus(engine, flow);
    if (hud.canvas) BuildUpgradePanel(engine, *hud.canvas, wiring.facade.Get());
    // One for the whole scene; the store template hands it to every store.
    if (GameObject* claim = engine.Instantiate("UI/ClaimMoneyPanel"))
        wiring.claimMoneyPanel = claim->GetComponentInChildren<economy::ClaimMoneyPanel>(true);
    gm.adsInfoView = hud.adsInfoView;

    // Beside the scene root: the autosave every 10 s of play.
    root.AddComponent<core::AutoSaver>().dataManager = gm.dataManager.get();
    root.AddComponent<ProgressReporter>().dataManager = gm.dataManager.get();
    root.SetActive(true);  // GameManager wakes: the world is built from the saved state

    // Before the player, so the stick it pushes is read in the same frame (the window resets it each frame).
    settings.EnsurePilot(engine, PilotFlow::Raft);
    GameObject* spawn = gm.crewSpawnPoints.empty() ? nullptr : gm.crewSpawnPoints.back().Get();
    PlayerRig rig = SpawnPlayer(engine, *gm.dataManager, spawn);
    gm.owner = rig.player;
    flow.owner = rig.player;
    if (rig.player) rig.player->joystick = hud.joystick;
    if (rig.camera) {
        std::vector<int> laneSlots;
        for (core::UnlockPointObject* entry : gm.dataManager->unlockPointHolder.Entries())
            if (entry->data->unlockItemKey == core::UnlockItemKeys::Store ||
                entry->data->unlockItemKey == core::UnlockItemKeys::CrewHR)
                laneSlots.push_back(entry->data->slotID);
        FrameRaft(engine, *rig.camera, layout, laneSlots);
    }
    // After the camera: the labels are laid out, and the arrow placed, from this frame's view.
    engine.CreateObject("WorldLabels").AddComponent<WorldLabelLayout>();
    if (rig.player) BuildGoalPointer(engine, hud, *rig.player, gm);
    BuildQueueHeadPointers(engine, hud);
    BuildOnboarding(engine, gm, wiring, &events);
    BuildBattleMap(engine, gm);
}

}  // namespace driftwood::scenes
