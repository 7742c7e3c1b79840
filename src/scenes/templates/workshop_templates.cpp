// Workshop templates. The model stands at the back of its slot (+z), the input piles and the
// output pallet in front where characters stand, the upgrade pad beside it toward the walkway.
#include "scenes/templates/workshop_templates.hpp"

#include <string>

#include "core/channel_names.hpp"
#include "core/item_types.hpp"
#include "core/shared_value_names.hpp"
#include "economy/random_position_selector.hpp"
#include "economy/weapon_generator.hpp"
#include "economy/weapon_generator_upgrade.hpp"
#include "economy/workshop_settings.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/animation/poses.hpp"
#include "platform/animation/procedural_pose.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/item_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/stack_settings.hpp"
#include "stacks/station_wiring.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

const glm::vec4 kStone = Rgb(132, 132, 138);
// Used only for the level 2 material, not for any part of the forge as first built.
const glm::vec4 kBrick = Rgb(170, 70, 48);
const glm::vec4 kIron = Rgb(58, 62, 70);
const glm::vec4 kGlow = Rgb(255, 150, 40);
const glm::vec4 kWorkshopPlank = Rgb(158, 110, 66);

// One hammer blow per production: the hammer lifts and falls while the clip plays; the clip's
// events are the workshop's three hooks. Its "speed" parameter sets the pace.
std::shared_ptr<const AnimatorController> HammerAnimator() {
    // Built on the first call and then shared by every workshop. It is const, so no workshop can
    // change it for the others; the playing state belongs to each Animator.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", AnimationClip{"Idle", 1.0f, true, {}});
        AnimationClip generate{"Generate", 1.0f, false, {}};
        // These names must match the ones BuildWeaponGenerator subscribes to, or the hook is never
        // called. At normal pace the item appears 0.55 seconds into the blow, and the last event
        // falls at the very end of the clip.
        generate.AddEvent(0.0f, "ItemGenerateProcessStarted")
            .AddEvent(0.55f, "SpawnItem")
            .AddEvent(1.0f, "ItemGenerateProcessEnded");
        // The state name is also the key of the hammer's pose, so rename them together.
        c->AddState("Generate", generate).speedParameter = economy::WeaponGenerator::AnimationSpeedKey;
        c->AddTransition("Idle", "Generate").OnTrigger(economy::WeaponGenerator::AnimationKey);
        // The way back needs no trigger: the state leaves once the clip has played through.
        c->AddTransition("Generate", "Idle").AtExitTime(1.0f);
        return c;
    }();
    return controller;
}

// Pointers to the parts the workshop changes later. They own nothing; the parts belong to the
// object tree and must not be used after it is gone.
struct WorkshopModel {
    MeshRenderer* body = nullptr;
    std::vector<MeshRenderer*> heads;
    GameObject* level2Part = nullptr;
    GameObject* level3Part = nullptr;
    GameObject* hammer = nullptr;
};

// A stone furnace with a glowing mouth and a chimney, an anvil on a stump in front of it; level 2
// adds a bellows and a blue banner, level 3 a rack of swords.
WorkshopModel BuildForge(GameObject& m) {
    // Positions are local to m, which the caller scales, so the drawn forge is larger than these
    // numbers. Returned in w are only the parts that change with the level, and the hammer.
    WorkshopModel w;
    AddPart(m, Shape::Box, kWorkshopPlank, {2.6f, 0.1f, 1.3f}, {0, 0.05f, 0}, {}, "Platform");
    w.body = &AddPart(m, Shape::Box, kStone, {1.3f, 1.1f, 1.0f}, {0.45f, 0.6f, 0.1f}, {}, "Furnace");
    w.body->castShadow = true;
    // The furnace front lies at z = -0.4 (centre 0.1, depth 1.0). The mouth reaches from -0.39 to
    // -0.43, so it stands 0.03 proud instead of vanishing in the stone.
    AddPart(m, Shape::Box, kGlow, {0.6f, 0.4f, 0.04f}, {0.45f, 0.45f, -0.41f}, {}, "Mouth");
    // The chimney and the cap are kept apart from the body and reach the workshop as its
    // headMeshes.
    w.heads.push_back(
        &AddPart(m, Shape::Box, kStone, {0.4f, 1.0f, 0.4f}, {0.8f, 1.6f, 0.25f}, {}, "Chimney"));
    w.heads.push_back(&AddPart(m, Shape::Box, kStone, {1.4f, 0.12f, 1.1f}, {0.45f, 1.2f, 0.1f}, {}, "Cap"));
    AddPart(m, Shape::Cylinder, Rgb(110, 72, 38), {0.42f, 0.4f, 0.42f}, {-0.65f, 0.3f, -0.1f}, {}, "Stump");
    AddPart(m, Shape::Box, kIron, {0.6f, 0.16f, 0.28f}, {-0.65f, 0.58f, -0.1f}, {}, "Anvil").castShadow =
        true;
    AddPart(m, Shape::Cone, kIron, {0.2f, 0.3f, 0.16f}, {-1.05f, 0.6f, -0.1f}, {0, 0, 90}, "Horn");

    // The pivot sits at 0.7, just over the anvil's top at 0.66. Animator and pose go on this
    // pivot, so handle and head move as one.
    GameObject& hammer = AddPivot(m, "Hammer", {-0.6f, 0.7f, -0.1f});
    AddPart(hammer, Shape::Cylinder, Rgb(110, 72, 38), {0.05f, 0.45f, 0.05f}, {0.1f, 0.25f, 0}, {0, 0, -30},
            "Handle");
    AddPart(hammer, Shape::Box, kIron, {0.22f, 0.12f, 0.12f}, {0.2f, 0.45f, 0}, {}, "Head");
    w.hammer = &hammer;

    // Everything level 2 adds hangs under one pivot, so a single switch shows it all.
    GameObject& level2 = AddPivot(m, "Level2");
    AddPart(level2, Shape::Box, Rgb(130, 86, 50), {0.5f, 0.25f, 0.35f}, {1.25f, 0.35f, -0.2f}, {0, 0, 15},
            "Bellows");
    AddPart(level2, Shape::Cylinder, kWorkshopPlank, {0.06f, 1.8f, 0.06f}, {-1.15f, 0.9f, 0.35f}, {},
            "BannerPole");
    AddPart(level2, Shape::Box, Rgb(40, 86, 170), {0.5f, 0.7f, 0.03f}, {-0.88f, 1.45f, 0.35f}, {}, "Banner");
    // Hidden from the start, as is level 3 below; the workshop gets both groups and can turn them
    // on when it reaches the level.
    level2.SetActive(false);
    w.level2Part = &level2;
    GameObject& level3 = AddPivot(m, "Level3");
    AddPart(level3, Shape::Box, kWorkshopPlank, {0.9f, 0.08f, 0.2f}, {-0.4f, 1.1f, 0.45f}, {}, "Rack");
    // Each pass hangs one sword from the rack. The blade runs from 0.5 up to 1.1, the middle of
    // the rack, so no gap shows between them.
    for (float x : {-0.7f, -0.4f, -0.1f}) {
        AddPart(level3, Shape::Box, Rgb(214, 222, 232), {0.07f, 0.6f, 0.02f}, {x, 0.8f, 0.45f}, {},
                "RackBlade");
        AddPart(level3, Shape::Box, Rgb(232, 182, 58), {0.2f, 0.04f, 0.05f}, {x, 1.08f, 0.45f}, {},
                "RackGuard");
    }
    level3.SetActive(false);
    w.level3Part = &level3;

    // Crossed swords on a shield hung on the chimney: this is where weapons come from.
    GameObject& crest = AddPivot(m, "Crest", {0.8f, 1.75f, -0.02f}, {40, 0, 0});
    // A cylinder stands upright by default; the quarter turn about x points its flat side forward.
    AddPart(crest, Shape::Cylinder, Rgb(40, 86, 170), {0.62f, 0.05f, 0.62f}, {0, 0, 0}, {90, 0, 0}, "Shield")
        .castShadow = true;
    // Opposite turns about z make the two swords cross. Set 0.05 forward, the blades start 0.035
    // from the shield's centre, clear of its half thickness of 0.025.
    for (float angle : {40.0f, -40.0f}) {
        GameObject& sword = AddPivot(crest, "Sword", {0, 0, -0.05f}, {0, 0, angle});
        AddPart(sword, Shape::Box, Rgb(226, 232, 240), {0.07f, 0.72f, 0.03f}, {0, 0.05f, 0}, {}, "Blade");
        AddPart(sword, Shape::Box, Rgb(232, 182, 58), {0.24f, 0.05f, 0.04f}, {0, -0.3f, 0}, {}, "Guard");
        AddPart(sword, Shape::Box, Rgb(96, 62, 34), {0.05f, 0.14f, 0.04f}, {0, -0.39f, 0}, {}, "Grip");
    }
    return w;
}

// One burst of 40 sparks, the longest lasting a second, after which the object removes itself. The
// workshop knows it only by template name.
void BuildLevelUpBurst(GameObject& root) {
    auto& burst = root.AddComponent<ParticleSystem>();
    burst.duration = 0.6f;
    burst.AddBurst(0.0f, 40);
    burst.startLifetime = {0.6f, 1.0f};
    burst.startSpeed = {2.0f, 4.0f};
    burst.startSize = {0.12f, 0.22f};
    burst.startColor = Rgb(255, 214, 60);
    burst.startColorAlt = Rgb(255, 140, 40);
    burst.spreadDegrees = 50.0f;
    burst.gravity = 5.0f;
    burst.additive = true;
    burst.destroyWhenDone = true;
}

// Adds a pallet with a configured stack on it and returns the stack, which belongs to the new
// holder object. Inputs and output differ only in name, profile and place.
stacks::StackController& AddPile(GameObject& parent, const char* name, const char* profile, glm::vec3 at) {
    GameObject& holder = AddPivot(parent, name, at);
    AddPart(holder, Shape::Box, Rgb(176, 128, 78), {0.9f, 0.06f, 0.9f}, {0, 0.03f, 0}, {}, "Pallet");
    auto& stack = holder.AddComponent<stacks::StackController>();
    stack.Configure(profile);
    // The stack is configured by profile name, so the same profile is read again here to learn the
    // size of its grid.
    const stacks::StackSettings s = stacks::StackSettings::Read(parent.engine().services().content, profile);
    // Starts half a grid back on x and z so that the goods are centred on the pallet: 2 places
    // spaced 0.4 m apart start at -0.2, a single one at 0. The height of 0.06 is the pallet's top.
    stack.stackPoint = &AddPivot(
        holder, "StackPoint",
        {-0.5f * (s.groundSize.y - 1.0f) * s.space.x, 0.06f, -0.5f * (s.groundSize.x - 1.0f) * s.space.z});
    return stack;
}

// The pad: a square plate with a big price and an up arrow, and the coins paid so far.
economy::WeaponGeneratorUpgrade& BuildUpgradePad(GameObject& root) {
    // The pad covers x from -2.55 to -1.45, just outside the workshop's own area, which ends at
    // -1.4. Standing on one is therefore not standing on the other; moving or widening either can
    // make them overlap.
    GameObject& pad = AddPivot(root, "UpgradePad", {-2.0f, 0, -0.2f});
    AddPart(pad, Shape::Box, Rgb(40, 86, 170), {1.1f, 0.06f, 1.1f}, {0, 0.03f, 0}, {}, "Plate");
    // Slightly taller than the plate, so its top at about 0.0645 shows above the blue at 0.06.
    AddPart(pad, Shape::Box, Rgb(250, 250, 250), {0.9f, 0.065f, 0.9f}, {0, 0.032f, 0}, {}, "Inner");
    pad.AddComponent<BoxCollider>(glm::vec3(1.1f, 1.0f, 1.1f), true);
    // The price floats over the pad, facing the camera.
    // Low over the pad, so the workshop's recipe sign above and behind stays clear of it.
    Canvas& canvas = ui::MakeWorldCanvas(pad, "Price", {136, 116}, 0.011f, true);
    canvas.transform().SetLocalPosition({0, 0.8f, 0});
    ui::MakePanel(canvas.gameObject(), "Plate", Rgb(252, 248, 236, 0.92f), {0.5f, 0.5f}, {0, 0}, {136, 116},
                  24)
        .raycastTarget = false;
    Text& arrow = ui::MakeText(canvas.gameObject(), "Arrow", "UP", 48, {0.5f, 0.0f}, {0, 2}, {130, 52},
                               Rgb(40, 86, 170));
    arrow.bold = true;
    Text& amount = ui::MakeText(canvas.gameObject(), "Amount", "0", 58, {0.5f, 1.0f}, {0, -2}, {132, 64},
                                Rgb(30, 40, 60));
    amount.bold = true;
    GameObject& coins = AddPivot(pad, "Coins", {0, 0.08f, 0.35f});
    auto& pile = coins.AddComponent<stacks::StackController>();
    pile.Configure("goldPayment");
    // This start is a fixed number, not worked out from the profile as in AddPile, so look at it
    // again when the goldPayment grid changes.
    pile.stackPoint = &AddPivot(coins, "CoinsPoint", {-0.3f, 0, 0});
    // The upgrade gets only its own text and coins here; the workshop is given the returned
    // reference as its upgradeController.
    auto& upgrade = pad.AddComponent<economy::WeaponGeneratorUpgrade>();
    upgrade.amountText = &amount;
    upgrade.goldStack = &pile;
    return upgrade;
}

// Builds the whole station: the forge and its bodies, the hammer's animation, the piles, the signs
// and the upgrade pad. Control runs from the animator's trigger through the clip's events into the
// workshop's hooks. It also works without signals; the shared lists and values are then left
// unset.
void BuildWeaponGenerator(GameObject& root) {
    Engine& engine = root.engine();
    SignalRegistry* signals = engine.services().signals;

    GameObject& modelRoot = AddPivot(root, "model", {0, 0, 0.7f});
    // Drawn larger than its footprint so it reads at the raft's framing; the bodies keep their size.
    GameObject& look = AddPivot(modelRoot, "Look");
    // Only the look is scaled. The colliders hang from modelRoot beside it, so the furnace is
    // drawn 1.56 m wide while its body stays 1.3 m.
    look.transform().SetLocalScale(glm::vec3(1.2f));
    WorkshopModel model = BuildForge(look);
    AddPivot(modelRoot, "Body", {0.45f, 0.5f, 0.1f}).AddComponent<BoxCollider>(glm::vec3(1.3f, 1.0f, 1.0f));
    AddPivot(modelRoot, "AnvilBody", {-0.65f, 0.5f, -0.1f})
        .AddComponent<BoxCollider>(glm::vec3(0.6f, 1.0f, 0.4f));
    // This area spans x from -1.4 to 1.4 and z from -1.7 to 0.7. It takes in the three pallets and
    // the whole bot target circle, whose far edge is also at -1.7; widen it if any of them moves
    // outward.
    root.AddComponent<BoxCollider>(glm::vec3(2.8f, 1.0f, 2.4f), true).center = {0, 0, -0.5f};

    auto& animator = model.hammer->AddComponent<Animator>(HammerAnimator());
    auto& pose = model.hammer->AddComponent<ProceduralPose>();
    // Must carry the name of the animator state it belongs to.
    pose.Set("Generate", Poses::Squash(0.35f));

    auto& workshop = root.AddComponent<economy::WeaponGenerator>();
    const IntList* prizes = signals ? &signals->GetIntList(WorkshopTemplateNames::LevelUpPrize) : nullptr;
    // The settings are read against the number of level-up prizes, or 2 when there are no signals
    // to supply the list.
    const economy::WorkshopSettings s = economy::WorkshopSettings::Read(
        engine.services().content, prizes ? static_cast<int>(prizes->Count()) : 2);
    workshop.generateInterval = FloatRef::Constant(s.generateInterval);
    workshop.collectItemFrequency = FloatRef::Constant(s.collectItemFrequency);
    workshop.levelUpPrize = prizes;
    if (signals) {
        auto& recipes = signals->Get<economy::RecipeDataList>(WorkshopTemplateNames::Recipes);
        // The list lives in the registry and is shared, so it is loaded only when its count
        // differs from the content's. A second workshop finds it filled and leaves it alone.
        if (recipes.Count() != s.recipes.size()) recipes.Load(s.recipes);
        workshop.recipeValueList = &recipes;
    }
    workshop.factoryAnimator = &animator;
    Ref<economy::WeaponGenerator> ref(&workshop);
    // Turns a workshop method into a callback without arguments. It captures copies of the handle
    // and the method pointer, since the locals are gone when the events fire, and it tests the
    // handle before each call.
    auto hook = [ref](void (economy::WeaponGenerator::*method)()) {
        return [ref, method] {
            if (ref) (ref.Get()->*method)();
        };
    };
    // The subscriptions are kept in a component on the root, because they have to outlast this
    // function.
    auto& wiring = root.AddComponent<stacks::StationWiring>();
    wiring.subscriptions += animator.OnEvent("ItemGenerateProcessStarted",
                                             hook(&economy::WeaponGenerator::ItemGenerateProcessStarted));
    wiring.subscriptions += animator.OnEvent("SpawnItem", hook(&economy::WeaponGenerator::SpawnItem));
    wiring.subscriptions += animator.OnEvent("ItemGenerateProcessEnded",
                                             hook(&economy::WeaponGenerator::ItemGenerateProcessEnded));

    workshop.generatedItemStack = &AddPile(root, "Output", "workshopOutput", {0.75f, 0, -0.75f});
    // The two pallets are 0.9 m wide and their centres 0.9 m apart, so they meet edge to edge at x
    // = -0.5.
    workshop.receivedItemStacks = {&AddPile(root, "InputA", "workshopInput", {-0.95f, 0, -0.75f}),
                                   &AddPile(root, "InputB", "workshopInput", {-0.05f, 0, -0.75f})};
    // Lies in front of the pallets, whose near edge is at z = -1.2. The radius of 0.4 spreads the
    // bots instead of sending them all to one spot.
    workshop.botTargetPosition =
        &AddPivot(root, "BotTarget", {-0.4f, 0, -1.3f}).AddComponent<economy::RandomPositionSelector>();
    workshop.botTargetPosition->radius = 0.4f;

    // The recipe sign over the furnace: the goods' icons with a plus between, and the level.
    // Beside the chimney on the deck's side, so the furnace and its crest show, above the upgrade
    // pad's price in front and clear of the hiring dock's boats beyond the rail.
    Canvas& sign = ui::MakeWorldCanvas(root, "Recipe", {196, 136}, 0.011f, true);
    sign.transform().SetLocalPosition({-1.0f, 3.9f, 0.5f});
    ui::MakePanel(sign.gameObject(), "Plate", Rgb(252, 248, 236, 0.92f), {0.5f, 0.5f}, {0, 0}, {196, 136}, 24)
        .raycastTarget = false;
    // Icons 68 wide at 54 either side of the middle leave 40 units between them, exactly the width
    // of the plus. The left one is added first, so it has index 0.
    for (float x : {-54.0f, 54.0f}) {
        Image& icon =
            ui::MakePanel(sign.gameObject(), "Icon", {1, 1, 1, 1}, {0.5f, 1.0f}, {x, -10}, {68, 68}, 0);
        icon.raycastTarget = false;
        workshop.recipeItemIcons.emplace_back(&icon);
    }
    Text& plus =
        ui::MakeText(sign.gameObject(), "Plus", "+", 52, {0.5f, 1.0f}, {0, -12}, {40, 64}, Rgb(60, 44, 20));
    plus.bold = true;
    // The object is handed over, not the text, so the plus can be hidden as a whole.
    workshop.plusIcon = &plus.gameObject();
    Text& level = ui::MakeText(sign.gameObject(), "Level", "L.1", 48, {0.5f, 0.0f}, {0, 2}, {180, 54},
                               Rgb(40, 86, 170));
    level.bold = true;
    workshop.levelInfoText = &level;

    // Taken from the body as it was just built, so level 1 keeps the stone look; read it before
    // anything puts another material on the mesh.
    workshop.level1Material = model.body->material;
    workshop.level2Material = MakeMaterial("ForgeBrick", kBrick);
    workshop.bodyMesh = model.body;
    for (MeshRenderer* head : model.heads) workshop.headMeshes.emplace_back(head);
    workshop.level2Part = model.level2Part;
    workshop.level3Part = model.level3Part;
    // A template name, so the burst has to be registered under it, as RegisterWorkshopTemplates
    // does.
    workshop.upgradeParticle = WorkshopTemplateNames::LevelUpBurst;
    workshop.upgradeController = &BuildUpgradePad(root);
    // A second check rather than an early return higher up, since the parts in between are needed
    // with or without signals.
    if (signals) {
        workshop.canUpgradeShield = &signals->GetSharedBool(core::SharedValueNames::CanUpgradeShield);
        workshop.canUpgradeHelmet = &signals->GetSharedBool(core::SharedValueNames::CanUpgradeHelmet);
        workshop.workshopLevel = &signals->GetSharedInt(core::SharedValueNames::WorkshopLevel);
    }
}

// A red crate with iron bands and a crossed-swords emblem on its lid.
void BuildWorkshopWeaponBox(GameObject& root) {
    // The shared item model is drawn first and the two emblem strips are laid across its lid,
    // turned 35 degrees each way to form a cross.
    BuildItemModel(root, core::ItemTypes::WeaponBox);
    for (float r : {35.0f, -35.0f})
        AddPart(root, Shape::Box, Rgb(240, 240, 240), {0.05f, 0.02f, 0.3f}, {0, 0.33f, 0}, {0, r, 0},
                "Emblem");
    // The same type picks the model above, so what the box looks like and what the stacks take it
    // for agree.
    root.AddComponent<stacks::StackItem>().data->type = core::ItemTypes::WeaponBox;
}

}  // namespace

// These builders take no scene wiring: they find signals and content through the engine of the
// object being built, so registering needs only the resources.
void RegisterWorkshopTemplates(Resources& resources) {
    resources.RegisterTemplate(WorkshopTemplateNames::WeaponGenerator, BuildWeaponGenerator);
    resources.RegisterTemplate(WorkshopTemplateNames::WeaponBox, BuildWorkshopWeaponBox);
    resources.RegisterTemplate(WorkshopTemplateNames::LevelUpBurst, BuildLevelUpBurst);
}

}  // namespace driftwood::scenes
