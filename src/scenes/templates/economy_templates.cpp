// Economy templates: factories, the store with its sea lane, client ships, the claim panel and
// the order icons. Models stand on their root's origin (the deck); the camera looks along +z
// from above and behind, so buildings keep their tall parts toward +z and their piles in front.
#include "scenes/templates/economy_templates.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/crane_animation_controller.hpp"
#include "battle/harpoon_animation_controller.hpp"
#include "core/channel_names.hpp"
#include "core/item_types.hpp"
#include "core/shared_value_names.hpp"
#include "economy/claim_money_panel.hpp"
#include "economy/client_controller.hpp"
#include "economy/factory_controller.hpp"
#include "economy/factory_settings.hpp"
#include "economy/order_item_view.hpp"
#include "economy/queue_head_badges.hpp"
#include "economy/random_position_selector.hpp"
#include "economy/store_controller.hpp"
#include "economy/store_settings.hpp"
#include "platform/animation/animator.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/item_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/calculate_max_sign_position.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/stack_settings.hpp"
#include "stacks/station_wiring.hpp"

namespace driftwood::scenes {

using namespace platform;
using economy::FactoryController;
using economy::StoreController;

namespace {

// One colour per good, everywhere: its item, its order icon, its factory's accent.
const glm::vec4 kFishTeal = Rgb(28, 158, 158);
const glm::vec4 kFishOrange = Rgb(250, 150, 62);
const glm::vec4 kWoodBrown = Rgb(150, 96, 52);
const glm::vec4 kMetalBlueGrey = Rgb(140, 156, 180);
const glm::vec4 kPlank = Rgb(158, 110, 66);
const glm::vec4 kRope = Rgb(232, 222, 190);
const glm::vec4 kIron = Rgb(70, 76, 86);
constexpr float kBuildingLookScale = 1.2f;
constexpr float kOrderBadgeStep = 132.0f;  // canvas units between the order badges of one row
// The parts of the factory models that their animations show and hide.
constexpr const char* kHarpoonLog = "HarpoonLog";
constexpr const char* kHookIngot = "HookIngot";

// The stack point that centres a layer of the grid on its stack's origin.
glm::vec3 CentredGridOrigin(const stacks::StackSettings& s, float height) {
    return {-0.5f * (s.groundSize.y - 1.0f) * s.space.x, height, -0.5f * (s.groundSize.x - 1.0f) * s.space.z};
}

stacks::StackController& AddStack(GameObject& holder, stacks::StackSettings settings, glm::vec3 origin) {
    auto& stack = holder.AddComponent<stacks::StackController>();
    stack.Configure(settings);
    stack.stackPoint = &AddPivot(holder, "StackPoint", origin);
    return stack;
}

economy::RandomPositionSelector& AddBotTarget(GameObject& root, glm::vec3 at, float radius) {
    auto& area = AddPivot(root, "BotTarget", at).AddComponent<economy::RandomPositionSelector>();
    area.radius = radius;
    return area;
}

// A solid body for a building's bulk, so characters walk round it.
void AddBody(GameObject& parent, glm::vec3 at, glm::vec3 size) {
    AddPivot(parent, "Body", at).AddComponent<BoxCollider>(size);
}

GameObject& AddItemAccent(GameObject& parent, const char* type, glm::vec3 at, glm::vec3 euler, float scale) {
    GameObject& pivot = AddPivot(parent, std::string(type) + "Accent", at, euler);
    pivot.transform().SetLocalScale(glm::vec3(scale));
    BuildItemModel(pivot, type);
    return pivot;
}

// The good's own toy item, large, on a signboard at the back of the building: what the building
// makes reads from across the raft before any detail does. Cream, or `face` where the good is
// too pale for it (the blue-grey ingot).
void AddGoodSign(GameObject& m, const char* type, glm::vec3 at, float height, float scale, float yaw,
                 glm::vec4 face = Rgb(246, 232, 200)) {
    GameObject& emblem = AddSignBoard(m, at, height, {1.0f, 0.72f}, face, Rgb(96, 62, 34));
    AddItemAccent(emblem, type, {0, -0.04f, 0}, {0, yaw, 0}, scale);
}

// ---- Factory models (under a pivot at the back of the slot) ----

// A plank hut with a teal roof and orange ridge, a fish on the ridge, and a net hung between two
// poles with a catch in it.
void BuildFishHut(GameObject& m) {
    AddPart(m, Shape::Box, kPlank, {2.6f, 0.1f, 1.4f}, {0, 0.05f, 0}, {}, "Platform");
    AddPart(m, Shape::Box, Rgb(206, 170, 118), {1.5f, 1.0f, 1.1f}, {-0.45f, 0.6f, 0}, {}, "Walls")
        .castShadow = true;
    AddPart(m, Shape::Box, Rgb(90, 60, 36), {0.4f, 0.7f, 0.02f}, {-0.6f, 0.45f, -0.56f}, {}, "Door");
    AddPart(m, Shape::Box, Rgb(54, 82, 112), {0.3f, 0.25f, 0.02f}, {-0.05f, 0.72f, -0.56f}, {}, "Window");
    for (float side : {-1.0f, 1.0f})
        AddPart(m, Shape::Box, kFishTeal, {1.75f, 0.08f, 0.72f}, {-0.45f, 1.27f, side * 0.3f},
                {side * 28.0f, 0, 0}, "Roof");
    AddPart(m, Shape::Box, kFishOrange, {1.8f, 0.09f, 0.09f}, {-0.45f, 1.44f, 0}, {}, "Ridge");
    AddItemAccent(m, core::ItemTypes::Fish, {-0.45f, 1.48f, 0}, {}, 1.6f);

    for (float x : {0.45f, 1.2f})
        AddPart(m, Shape::Cylinder, kPlank, {0.07f, 1.3f, 0.07f}, {x, 0.65f, 0}, {}, "Pole");
    for (float y : {0.35f, 0.6f, 0.85f, 1.1f})
        AddPart(m, Shape::Box, kRope, {0.75f, 0.025f, 0.02f}, {0.825f, y, 0}, {}, "Strand");
    for (float x = 0.55f; x < 1.15f; x += 0.15f)
        AddPart(m, Shape::Box, kRope, {0.025f, 0.8f, 0.02f}, {x, 0.72f, 0}, {}, "Strand");
    for (float x = 0.55f; x < 1.2f; x += 0.2f)
        AddPart(m, Shape::Sphere, kFishOrange, {0.09f, 0.09f, 0.09f}, {x, 1.18f, 0}, {}, "Float");
    AddItemAccent(m, core::ItemTypes::Fish, {0.82f, 0.5f, -0.04f}, {-90, 0, 0}, 1.0f);
    // A rod from the eaves out over the rail with its line and float, and the fish sign.
    AddPart(m, Shape::Cylinder, Rgb(120, 80, 44), {0.05f, 1.8f, 0.05f}, {-1.5f, 1.5f, -0.2f}, {0, 0, 50},
            "Rod");
    AddPart(m, Shape::Cylinder, kRope, {0.015f, 1.0f, 0.015f}, {-2.2f, 1.6f, -0.2f}, {}, "Line");
    AddPart(m, Shape::Sphere, Rgb(230, 50, 40), {0.14f, 0.14f, 0.14f}, {-2.2f, 1.1f, -0.2f}, {}, "Bob");
    AddGoodSign(m, core::ItemTypes::Fish, {0.85f, 0, 0.55f}, 1.75f, 2.0f, 90.0f);
}

// A saw bench with a log at the blade and a harpoon launcher aimed out to sea.
void BuildSawStation(GameObject& m) {
    AddPart(m, Shape::Box, kPlank, {2.6f, 0.1f, 1.4f}, {0, 0.05f, 0}, {}, "Platform");
    AddPart(m, Shape::Box, Rgb(132, 86, 46), {1.3f, 0.12f, 0.7f}, {-0.4f, 0.62f, 0}, {}, "Bench").castShadow =
        true;
    for (float x : {-0.98f, 0.18f})
        for (float z : {-0.28f, 0.28f})
            AddPart(m, Shape::Box, Rgb(96, 62, 34), {0.08f, 0.56f, 0.08f}, {x, 0.33f, z}, {}, "Leg");
    // The blade stands across the bench, facing the camera, half above the top.
    AddPart(m, Shape::Cylinder, Rgb(120, 128, 138), {1.08f, 0.03f, 1.08f}, {-0.3f, 0.82f, 0}, {90, 0, 0},
            "Teeth");
    AddPart(m, Shape::Cylinder, Rgb(214, 220, 228), {0.96f, 0.04f, 0.96f}, {-0.3f, 0.82f, 0}, {90, 0, 0},
            "Blade");
    AddPart(m, Shape::Cylinder, Rgb(200, 50, 40), {0.2f, 0.06f, 0.2f}, {-0.3f, 0.82f, 0}, {90, 0, 0}, "Hub");
    AddItemAccent(m, core::ItemTypes::Wood, {-0.8f, 0.68f, 0}, {}, 1.3f);

    AddPart(m, Shape::Cylinder, kIron, {0.16f, 0.8f, 0.16f}, {0.7f, 0.4f, 0.1f}, {}, "Post");
    AddPart(m, Shape::Cylinder, Rgb(96, 104, 116), {0.14f, 0.9f, 0.14f}, {0.7f, 0.9f, 0.1f}, {0, 0, -65},
            "Barrel");
    AddPart(m, Shape::Cylinder, kWoodBrown, {0.05f, 0.5f, 0.05f}, {1.12f, 1.09f, 0.1f}, {0, 0, -65}, "Shaft");
    AddPart(m, Shape::Cone, Rgb(210, 214, 220), {0.12f, 0.25f, 0.12f}, {1.4f, 1.22f, 0.1f}, {0, 0, -65},
            "Tip");
    // The log the harpoon hauls in from the sea: on its tip while a log is being made.
    AddItemAccent(m, core::ItemTypes::Wood, {1.45f, 1.0f, 0.1f}, {0, 90, 0}, 1.0f).name = kHarpoonLog;
    AddPart(m, Shape::Cylinder, kRope, {0.36f, 0.12f, 0.36f}, {0.7f, 0.06f, -0.38f}, {}, "RopeCoil");
    AddItemAccent(m, core::ItemTypes::Wood, {0.15f, 0.1f, 0.45f}, {0, 90, 0}, 1.0f);
    // Logs waiting for the blade, piled three high beside the bench.
    for (glm::vec3 at :
         {glm::vec3(1.0f, 0.1f, -0.35f), glm::vec3(1.3f, 0.1f, -0.35f), glm::vec3(1.15f, 0.36f, -0.35f)})
        AddItemAccent(m, core::ItemTypes::Wood, at, {0, 90, 0}, 1.15f);
    AddGoodSign(m, core::ItemTypes::Wood, {-0.75f, 0, 0.55f}, 1.75f, 1.45f, 90.0f);
}

// A blue-grey tower crane: plinth, mast, cab, jib with its counterweight, and an ingot on the
// hook over a crate of ingots.
void BuildCrane(GameObject& m) {
    AddPart(m, Shape::Box, kPlank, {2.6f, 0.1f, 1.4f}, {0, 0.05f, 0}, {}, "Platform");
    AddPart(m, Shape::Box, kIron, {0.9f, 0.35f, 0.9f}, {-0.6f, 0.27f, 0}, {}, "Plinth").castShadow = true;
    AddPart(m, Shape::Box, Rgb(112, 128, 150), {0.26f, 2.0f, 0.26f}, {-0.6f, 1.4f, 0}, {}, "Mast");
    for (float y = 0.8f; y < 2.3f; y += 0.45f)
        AddPart(m, Shape::Box, kIron, {0.28f, 0.05f, 0.28f}, {-0.6f, y, 0}, {}, "Brace");
    AddPart(m, Shape::Box, kMetalBlueGrey, {0.5f, 0.4f, 0.45f}, {-0.6f, 2.2f, -0.12f}, {}, "Cab");
    AddPart(m, Shape::Box, Rgb(54, 82, 112), {0.36f, 0.18f, 0.02f}, {-0.6f, 2.25f, -0.35f}, {}, "CabWindow");
    AddPart(m, Shape::Box, Rgb(112, 128, 150), {2.0f, 0.16f, 0.18f}, {0.2f, 2.5f, 0}, {}, "Jib");
    AddPart(m, Shape::Box, Rgb(112, 128, 150), {0.6f, 0.14f, 0.18f}, {-1.1f, 2.5f, 0}, {}, "CounterJib");
    AddPart(m, Shape::Box, Rgb(150, 150, 146), {0.3f, 0.3f, 0.3f}, {-1.3f, 2.3f, 0}, {}, "Counterweight");
    AddPart(m, Shape::Cylinder, kIron, {0.025f, 1.15f, 0.025f}, {1.0f, 1.88f, 0}, {}, "Cable");
    AddPart(m, Shape::Box, kIron, {0.14f, 0.1f, 0.1f}, {1.0f, 1.27f, 0}, {}, "Hook");
    AddItemAccent(m, core::ItemTypes::Metal, {1.0f, 0.95f, 0}, {}, 1.5f).name = kHookIngot;
    AddPart(m, Shape::Box, kPlank, {0.7f, 0.3f, 0.5f}, {0.45f, 0.25f, 0.15f}, {}, "Crate");
    for (float x : {0.28f, 0.62f})
        AddItemAccent(m, core::ItemTypes::Metal, {x, 0.4f, 0.15f}, {0, 90, 0}, 0.8f);
    AddGoodSign(m, core::ItemTypes::Metal, {0.25f, 0, 0.55f}, 1.5f, 2.2f, 0.0f, Rgb(44, 54, 70));
}

constexpr const char* kGenerateTrigger = "generate";

// The harpoon's and the crane's hauls: a model with a log on its harpoon or an ingot on its hook
// plays one haul per item made, as long as the item takes to appear, and the clip's events call
// the model's hooks. Null for a model with neither.
Animator* AddFactoryAnimation(GameObject& model, float haulSeconds) {
    Transform* log = model.transform().Find(kHarpoonLog);
    Transform* ingot = model.transform().Find(kHookIngot);
    if (!log && !ingot) return nullptr;
    const float seconds = std::max(haulSeconds, 0.1f);
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip haul{"Haul", seconds, false, {}};
    if (log) {
        haul.AddEvent(0.0f, "SetWoodActive");
        haul.AddEvent(0.0f, "PlayParticle");
        haul.AddEvent(seconds, "SetWoodInactive");
    } else {
        haul.AddEvent(0.0f, "EnableProp");
        haul.AddEvent(seconds, "DisableProp");
    }
    controller->AddState("Idle", AnimationClip{"Idle", 1.0f, true, {}});
    controller->AddState("Haul", haul);
    controller->AddAnyStateTransition("Haul").OnTrigger(kGenerateTrigger);
    controller->AddTransition("Haul", "Idle").AtExitTime(1.0f);
    auto& animator = model.AddComponent<Animator>(std::move(controller));
    auto& wiring = model.AddComponent<stacks::StationWiring>();
    if (log) {
        log->gameObject().SetActive(false);
        auto& harpoon = model.AddComponent<battle::HarpoonAnimationController>();
        harpoon.woodPlaceholder = &log->gameObject();
        GameObject& muzzle = AddPivot(model, "HarpoonSmoke", {1.4f, 1.22f, 0.1f});
        auto& smoke = muzzle.AddComponent<ParticleSystem>();
        smoke.playOnAwake = false;
        smoke.duration = 0.3f;
        smoke.AddBurst(0.0f, 12);
        smoke.startLifetime = {0.4f, 0.7f};
        smoke.startSpeed = {0.6f, 1.4f};
        smoke.startSize = {0.15f, 0.3f};
        smoke.startColor = {0.85f, 0.85f, 0.82f, 0.8f};
        smoke.startColorAlt = {0.6f, 0.6f, 0.6f, 0.6f};
        smoke.spreadDegrees = 50.0f;
        smoke.endSize = 1.8f;
        smoke.seed = 0x4A29u;  // its own numbers: a puff never shifts the game's random draws
        harpoon.smokeParticle = &smoke;
        Ref<battle::HarpoonAnimationController> ref(&harpoon);
        wiring.subscriptions += animator.OnEvent("SetWoodActive", [ref] {
            if (ref) ref->SetWoodActive();
        });
        wiring.subscriptions += animator.OnEvent("SetWoodInactive", [ref] {
            if (ref) ref->SetWoodInactive();
        });
        wiring.subscriptions += animator.OnEvent("PlayParticle", [ref] {
            if (ref) ref->PlayParticle();
        });
    } else {
        ingot->gameObject().SetActive(false);
        auto& crane = model.AddComponent<battle::CraneAnimationController>();
        crane.metalObjectProp = &ingot->gameObject();
        Ref<battle::CraneAnimationController> ref(&crane);
        wiring.subscriptions += animator.OnEvent("EnableProp", [ref] {
            if (ref) ref->EnableProp();
        });
        wiring.subscriptions += animator.OnEvent("DisableProp", [ref] {
            if (ref) ref->DisableProp();
        });
    }
    return &animator;
}

struct FactoryLook {
    void (*model)(GameObject&);
    glm::vec3 spawnPoint;  // where items appear, in the root's frame
    glm::vec3 bodyCentre, bodySize;
};

// Model at the back; output pallet in front, where characters stand inside the trigger.
void BuildFactory(GameObject& root, const char* key, const FactoryLook& look) {
    Engine& engine = root.engine();
    SignalRegistry* signals = engine.services().signals;
    const economy::FactorySettings s = economy::FactorySettings::Read(engine.services().content, key);

    GameObject& model = AddPivot(root, "model", {0, 0, 0.7f});
    // Drawn larger than its footprint so it reads at the raft's framing; the body keeps its size.
    GameObject& shape = AddPivot(model, "Look");
    shape.transform().SetLocalScale(glm::vec3(kBuildingLookScale));
    look.model(shape);
    AddBody(model, look.bodyCentre, look.bodySize);
    Animator* animator = AddFactoryAnimation(shape, s.itemGenerateDelay);
    root.AddComponent<BoxCollider>(glm::vec3(2.8f, 1.0f, 2.6f), true).center = {0, 0, -0.4f};

    GameObject& output = AddPivot(root, "Output", {0, 0, -0.75f});
    AddPart(output, Shape::Box, Rgb(176, 128, 78), {1.2f, 0.08f, 1.2f}, {0, 0.04f, 0}, {}, "Pallet");
    stacks::StackSettings pile = stacks::StackSettings::Read(engine.services().content, "factoryOutput");
    pile.itemLimit = s.stackLimits.front();
    auto& stack = AddStack(output, pile, CentredGridOrigin(pile, 0.08f));

    auto& factory = root.AddComponent<FactoryController>();
    factory.generateInterval = FloatRef::Constant(s.generateInterval);
    factory.itemGenerateDelay = FloatRef::Constant(s.itemGenerateDelay);
    factory.collectItemFrequency = FloatRef::Constant(s.collectItemFrequency);
    factory.spawnPoint = &AddPivot(root, "SpawnPoint", look.spawnPoint);
    factory.stack = &stack;
    factory.botTargetPosition = &AddBotTarget(root, {0, 0, -1.35f}, 0.4f);
    factory.stackLimits = s.stackLimits;

    // The full sign rides above the pile and climbs as upgrades make the pile taller.
    const float perLayer = std::max(1.0f, pile.groundSize.x * pile.groundSize.y);
    const float layers = std::ceil(static_cast<float>(pile.itemLimit) / perLayer);
    if (GameObject* sign = engine.Instantiate("MaxSign", &output.transform())) {
        // Right on top of the full pile it describes.
        sign->transform().SetLocalPosition({0.0f, 0.3f + layers * pile.space.y, 0.0f});
        if (auto* lift = sign->GetComponent<stacks::CalculateMaxSignPosition>()) {
            const int step = s.stackLimits.size() > 1 ? s.stackLimits[1] - s.stackLimits[0] : 0;
            lift->stepOffset = static_cast<float>(step) / perLayer * pile.space.y;
            if (signals) lift->upgradeIndex = &signals->GetSharedInt(s.upgradeIndex);
        }
    }
    if (!signals) return;
    factory.stackSizeUpgradeIndex = &signals->GetSharedInt(s.upgradeIndex);
    auto& generated = signals->Get<stacks::StackItemChannel>(core::ChannelNames::GenerateItemEvent);
    auto& wiring = root.AddComponent<stacks::StationWiring>();
    wiring.subscriptions +=
        factory.OnGenerateItem.Connect([&generated](stacks::StackItem& item) { generated.Raise(&item); });
    if (animator)
        wiring.subscriptions +=
            factory.OnGenerateItem.Connect([ref = Ref<Animator>(animator)](stacks::StackItem&) {
                if (ref) ref->SetTrigger(kGenerateTrigger);
            });
}

// ---- Store ----

// A wooden counter with a red-and-cream striped awning over its back half and a big coin on
// the awning's front; the front half stays open to the camera, where the paid coins wait.
void BuildStoreDesk(GameObject& desk) {
    AddPart(desk, Shape::Box, Rgb(168, 112, 64), {0.8f, 0.9f, 2.6f}, {0, 0.45f, 0}, {}, "Counter")
        .castShadow = true;
    AddPart(desk, Shape::Box, Rgb(222, 184, 126), {0.95f, 0.08f, 2.7f}, {0, 0.94f, 0}, {}, "Top");
    for (float x : {-0.42f, 0.42f})
        for (float z : {-0.4f, 1.28f})
            AddPart(desk, Shape::Cylinder, Rgb(236, 230, 214), {0.08f, 2.0f, 0.08f}, {x, 1.0f, z}, {},
                    "Pole");
    // Tilted down toward the shopper's side.
    GameObject& awning = AddPivot(desk, "Awning", {-0.1f, 2.05f, 0}, {0, 0, 12});
    for (int i = 0; i < 5; ++i) {
        const glm::vec4 colour = i % 2 == 0 ? Rgb(214, 58, 52) : Rgb(248, 236, 212);
        const float z = -0.4f + 0.36f * (static_cast<float>(i) + 0.5f);
        AddPart(awning, Shape::Box, colour, {1.6f, 0.06f, 0.36f}, {0, 0, z}, {}, "Stripe");
        AddPart(awning, Shape::Box, colour, {0.06f, 0.2f, 0.32f}, {-0.8f, -0.1f, z}, {}, "Valance");
    }
    AddItemAccent(desk, core::ItemTypes::Gold, {0, 2.4f, -0.45f}, {90, 0, 0}, 2.6f);
    AddBody(desk, {0, 0.5f, 0}, {0.8f, 1.0f, 2.6f});
}

void BuildStore(GameObject& root, const SceneWiring* scene) {
    Engine& engine = root.engine();
    Content* content = engine.services().content;
    SignalRegistry* signals = engine.services().signals;
    const economy::StoreSettings s = economy::StoreSettings::Read(content);

    GameObject& desk = AddPivot(root, "Desk", {1.0f, 0, 0});
    BuildStoreDesk(desk);
    root.AddComponent<BoxCollider>(glm::vec3(2.2f, 1.0f, 3.0f), true).center = {-0.2f, 0, 0};

    GameObject& counter = AddPivot(root, "Payment", {1.0f, 0.98f, -0.8f});
    stacks::StackSettings coins = stacks::StackSettings::Read(content, "storePayment");
    coins.itemLimit = s.paymentLimit;
    auto& payment = AddStack(counter, coins, CentredGridOrigin(coins, 0.0f));

    // Ships moor side by side out from the rail, bows along the raft; they come up from behind
    // and sail on ahead when done.
    GameObject& seaSide = AddPivot(root, "SeaSide");
    GameObject& lane = AddPivot(seaSide, "Queue", {3.0f, 0, 0}, {0, 90, 0});
    stacks::StackSettings queueSettings = stacks::StackSettings::Read(content, "clientQueue");
    queueSettings.itemLimit = s.queueLength;
    queueSettings.moveDuration = s.queueSailSeconds;
    queueSettings.space.y = s.queueSpacing;
    auto& queue = lane.AddComponent<stacks::StackController>();
    queue.Configure(queueSettings);
    queue.stackPoint = &AddPivot(lane, "QueuePoint", {}, {0, -90, 0});

    // Only the ship at the counter shows its order, one row of badges centred over it.
    auto& heads = root.AddComponent<economy::QueueHeadBadges>();
    heads.queue = &queue;
    heads.badgesOf = [](stacks::StackItem& ship) -> GameObject* {
        auto* client = ship.GetComponent<economy::ClientController>();
        return client ? client->orderListParent.Get() : nullptr;
    };
    heads.arrange = [](stacks::StackItem& ship) {
        auto* client = ship.GetComponent<economy::ClientController>();
        if (!client) return;
        const auto& views = client->Views();
        const float first = -0.5f * kOrderBadgeStep * static_cast<float>(views.size() - 1);
        for (std::size_t i = 0; i < views.size(); ++i)
            if (economy::OrderItemView* view = views[i].Get())
                RectTransform::Ensure(view->gameObject())
                    .SetAnchoredPosition({first + kOrderBadgeStep * static_cast<float>(i), 0.0f});
    };

    auto& store = root.AddComponent<StoreController>();
    store.spawnInterval = FloatRef::Constant(s.spawnInterval);
    store.itemTransportDuration = FloatRef::Constant(s.itemTransportDuration);
    store.botTargetPoint = &AddBotTarget(root, {-0.5f, 0, 0}, 0.5f);
    store.spawnPoint = &AddPivot(seaSide, "SpawnPoint", {5.0f, 0, -8.0f});
    store.leavePoint = &AddPivot(seaSide, "LeavePoint", {4.5f, 0, 12.0f});
    store.deskMesh = &desk;
    if (scene) {
        store.claimMoneyPanel = scene->claimMoneyPanel;
        store.dataManager = scene->World();
    }
    store.orderLevelData.Load(s.orderLevels);
    store.paymentStack = &payment;
    store.clientStack = &queue;
    store.seaSide = &seaSide;
    if (!signals) return;
    heads.hiddenWhile = &signals->GetSharedBool(core::SharedValueNames::IsBattleMode);
    store.clientLevel = IntRef::Of(signals->GetSharedInt(core::SharedValueNames::ClientLevel));
    store.orderCompleteEvent = &signals->GetSignalChannel(core::ChannelNames::OrderCompleteEvent);
    store.cantSellEvent = &signals->GetSignalChannel(core::ChannelNames::CantSellEvent);
    auto& wiring = root.AddComponent<stacks::StationWiring>();
    Ref<StoreController> ref(&store);
    wiring.subscriptions += signals->GetSignalChannel(core::ChannelNames::BattleStartedEvent).Register([ref] {
        if (ref) ref->OnBattleStart();
    });
    wiring.subscriptions += signals->GetSignalChannel(core::ChannelNames::BattleEndEvent).Register([ref] {
        if (ref) ref->OnBattleEnd();
    });
}

// ---- Client ship ----

// A cream badge with the good's icon, the count at its corner, and a tick once the line is done.
void BuildOrderBadge(GameObject& root) {
    RectTransform& rect = RectTransform::Ensure(root);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};  // the store's row lays them out
    // The good's icon and its count side by side, both inside the bubble.
    rect.sizeDelta = {124, 80};
    Image& plate = root.AddComponent<Image>();
    plate.color = Rgb(252, 248, 236, 0.95f);
    plate.cornerRadius = 24;
    plate.raycastTarget = false;
    Image& icon = ui::MakePanel(root, "Icon", {1, 1, 1, 1}, {0.5f, 0.5f}, {-28, 0}, {58, 58}, 0);
    icon.raycastTarget = false;
    Text& amount = ui::MakeText(root, "Amount", "0", 50, {0.5f, 0.5f}, {30, 0}, {56, 64});
    amount.bold = true;
    amount.wrap = false;
    amount.effect = TextEffect::Outline;
    amount.effectDistance = 3;
    Image& done = ui::MakePanel(root, "Done", {1, 1, 1, 1}, {0.5f, 0.5f}, {30, 0}, {52, 52}, 0);
    done.sprite = EconomySpriteNames::OrderDone;
    done.raycastTarget = false;
    done.gameObject().SetActive(false);

    auto& view = root.AddComponent<economy::OrderItemView>();
    view.amountText = &amount;
    view.iconImage = &icon;
    view.doneImage = &done.gameObject();
}

void BuildCheer(ParticleSystem& cheer) {
    cheer.playOnAwake = false;
    cheer.duration = 0.5f;
    cheer.AddBurst(0.0f, 28);
    cheer.startLifetime = {0.7f, 1.1f};
    cheer.startSpeed = {2.5f, 4.0f};
    cheer.startSize = {0.12f, 0.2f};
    cheer.startColor = Rgb(255, 214, 60);
    cheer.startColorAlt = Rgb(255, 120, 160);
    cheer.spreadDegrees = 40.0f;
    cheer.gravity = 6.0f;
    cheer.drag = 0.5f;
    cheer.endSize = 0.6f;
}

void BuildClient(GameObject& root) {
    const economy::StoreSettings s = economy::StoreSettings::Read(root.engine().services().content);
    root.AddComponent<stacks::StackItem>().data->type = core::ItemTypes::Client;

    // The hull sits in the water (the sea lies below the deck) and carries the basket down with it.
    GameObject& hull = AddPivot(root, "Hull", {0, -0.55f, 0});
    BuildItemModel(hull, core::ItemTypes::Client);
    GameObject& hold = AddPivot(hull, "Basket");
    stacks::StackSettings basketSettings =
        stacks::StackSettings::Read(root.engine().services().content, "clientBasket");
    basketSettings.itemLimit = s.basketLimit;
    auto& basket =
        AddStack(hold, basketSettings, CentredGridOrigin(basketSettings, 0.42f) + glm::vec3(0, 0, 0.55f));

    // Badges read at the farming camera: counts 22 px and more at 540×960. One row over the ship
    // at the head of the queue; the store shows it (QueueHeadBadges), hidden until then.
    Canvas& orders = ui::MakeWorldCanvas(root, "Orders", {400, 90}, 0.011f, true);
    orders.transform().SetLocalPosition({0, 2.9f, 0});
    orders.gameObject().SetActive(false);
    auto& cheer = AddPivot(root, "Cheer", {0, 1.6f, 0}).AddComponent<ParticleSystem>();
    BuildCheer(cheer);

    auto& client = root.AddComponent<economy::ClientController>();
    client.orderListParent = &orders.gameObject();
    client.orderItemTemplate = Template("OrderItem", BuildOrderBadge);
    client.orderItemStep = {kOrderBadgeStep, 0};
    client.stack = &basket;
    client.sinkLimit = s.sinkLimit;
    client.sinkDuration = s.sinkDuration;
    client.sinkTarget = &hull;
    client.orderCompletedEmoji = &cheer;
    Ref<economy::ClientController> ref(&client);
    root.AddComponent<stacks::StationWiring>().subscriptions +=
        basket.onAddItem.Connect([ref](stacks::StackItem&) {
            if (ref) ref->AddWeightToShip();
        });
}

// ---- Claim panel ----

void BuildClaimMoneyPanel(GameObject& root) {
    ui::ModalPanel modal = ui::MakeModalPanel(root, 30, {420, 380}, Rgb(24, 52, 78));
    CanvasGroup& group = *modal.group;
    Button& background = *modal.backdrop;
    Image& plate = *modal.plate;
    GameObject& p = plate.gameObject();
    Text& title = ui::MakeText(p, "Title", "Your gold", 34, {0.5f, 0.0f}, {0, 24}, {360, 48});
    title.bold = true;
    Image& coin = ui::MakePanel(p, "Coin", {1, 1, 1, 1}, {0.5f, 0.0f}, {-90, 92}, {88, 88}, 0);
    coin.sprite = EconomySpriteNames::Coin;
    Text& amount = ui::MakeText(p, "Amount", "0", 64, {0.5f, 0.0f}, {40, 92}, {220, 88});
    amount.bold = true;
    amount.effect = TextEffect::Outline;
    Button& claim = ui::MakeButton(p, "Claim", "CLAIM", {0.5f, 1.0f}, {0, -28}, {260, 88}, Rgb(64, 170, 84));
    Button& close = ui::MakeButton(p, "Close", "", {1.0f, 0.0f}, {-10, 10}, {64, 64}, Rgb(190, 60, 52));
    ui::MakePanel(close.gameObject(), "Cross", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {44, 44}, 0).sprite =
        EconomySpriteNames::Close;

    auto& panel = root.AddComponent<economy::ClaimMoneyPanel>();
    panel.amountText = &amount;
    panel.claimButton = &claim;
    panel.closeButton = &close;
    panel.backgroundCloseButton = &background;
    panel.canvasGroup = &group;
}

}  // namespace

void RegisterEconomyTemplates(Resources& resources, std::shared_ptr<const SceneWiring> wiring) {
    resources.RegisterSprite({EconomySpriteNames::FishIcon, "icon:fish", kFishTeal, ""});
    resources.RegisterSprite({EconomySpriteNames::WoodIcon, "icon:wood", kWoodBrown, ""});
    resources.RegisterSprite({EconomySpriteNames::MetalIcon, "icon:metal", kMetalBlueGrey, ""});
    resources.RegisterSprite({EconomySpriteNames::OrderDone, "icon:check", Rgb(46, 170, 76), ""});
    resources.RegisterSprite({EconomySpriteNames::Coin, "icon:coin", Rgb(255, 200, 40), ""});
    resources.RegisterSprite({EconomySpriteNames::Close, "icon:close", {1, 1, 1, 1}, ""});

    resources.RegisterTemplate(EconomyTemplateNames::FishFactory, [](GameObject& root) {
        BuildFactory(root, EconomyTemplateNames::FishFactory,
                     {BuildFishHut, {-0.6f, 0.2f, 0.1f}, {-0.45f, 0.5f, 0}, {1.5f, 1.0f, 1.1f}});
    });
    resources.RegisterTemplate(EconomyTemplateNames::WoodFactory, [](GameObject& root) {
        BuildFactory(root, EconomyTemplateNames::WoodFactory,
                     {BuildSawStation, {-0.8f, 0.75f, 0.7f}, {-0.4f, 0.5f, 0}, {1.3f, 1.0f, 0.7f}});
    });
    resources.RegisterTemplate(EconomyTemplateNames::MetalFactory, [](GameObject& root) {
        BuildFactory(root, EconomyTemplateNames::MetalFactory,
                     {BuildCrane, {1.0f, 0.9f, 0.7f}, {-0.6f, 0.5f, 0}, {0.9f, 1.0f, 0.9f}});
    });
    resources.RegisterTemplate(EconomyTemplateNames::Store,
                               [wiring](GameObject& root) { BuildStore(root, wiring.get()); });
    resources.RegisterTemplate(EconomyTemplateNames::Client, BuildClient);
    resources.RegisterTemplate(EconomyTemplateNames::ClaimMoneyPanel, BuildClaimMoneyPanel);
}

}  // namespace driftwood::scenes
