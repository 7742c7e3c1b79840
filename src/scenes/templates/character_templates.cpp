// Character templates: the player's sailor and its camera.
#include "scenes/templates/character_templates.hpp"

#include <limits>
#include <memory>

#include "battle/combat/attack_controller.hpp"
#include "battle/combat/combat_settings.hpp"
#include "battle/combat/death_controller.hpp"
#include "battle/combat/fighter_stats.hpp"
#include "battle/combat/target_pointer.hpp"
#include "characters/bag_size_upgrade.hpp"
#include "characters/character_settings.hpp"
#include "characters/crew_controller.hpp"
#include "characters/custom_camera_follow.hpp"
#include "characters/movement_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/channel_names.hpp"
#include "core/data_manager.hpp"
#include "core/shared_value_names.hpp"
#include "economy/weapon_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/poses.hpp"
#include "platform/animation/procedural_pose.hpp"
#include "platform/camera/camera_brain.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/templates/combat_templates.hpp"
#include "scenes/templates/equipment_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/templates/station_templates.hpp"
#include "stacks/calculate_max_sign_position.hpp"
#include "stacks/max_sign.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/station_wiring.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// Builds the player and its camera in stages: a body, a bag and a coin landing, the owner's stats,
// and then weapons and combat on top. BuildSailorBody and ArmSailor are the two reusable halves,
// the second working on the pointers that the first returns. SpawnPlayer then instantiates the
// templates and supplies what they cannot know, namely the data manager, the spawn point and the
// camera's target. Animator states and procedural poses are linked only by name, and health,
// damage and pool are passed by reference so that all parts work on the same values.
constexpr float kPlayerModelScale = 1.5f;

// The carried stack on the back: two columns side by side, growing upward, with its MAX sign.
stacks::StackController& AddBag(GameObject& root, const characters::CharacterSettings& s,
                                SignalRegistry* signals) {
    // The bag hangs on the root, which is not scaled, so its offsets are multiplied by hand: 0.78
    // and -0.42 at scale 1.5 become a height of 1.17 and 0.63 behind the player.
    GameObject& bagObject =
        AddPivot(root, "Bag", {0.0f, 0.78f * kPlayerModelScale, -0.42f * kPlayerModelScale});
    GameObject& point = AddPivot(bagObject, "BagPoint", {-0.225f, 0.0f, 0.0f});
    auto& bag = bagObject.AddComponent<stacks::StackController>();
    bag.Configure("playerBag");
    bag.stackPoint = &point;

    auto& upgrade = root.AddComponent<characters::BagSizeUpgrade>();
    // Without a registry the upgrade gets a null index, and the bag is still attached to it.
    upgrade.Attach(
        bag, signals ? &signals->GetSharedInt(core::SharedValueNames::SelfStackSizeUpgradeIndex) : nullptr,
        s.playerBagExtraPerLevel);

    // Instantiate can return null, and the sign's components are tested one by one as well, so the
    // bag is complete even when no sign can be made.
    if (GameObject* sign = root.engine().Instantiate(StationTemplateNames::MaxSign, &bagObject.transform())) {
        sign->transform().SetLocalPosition({0.0f, 1.25f, 0.0f});
        if (auto* max = sign->GetComponent<stacks::MaxSign>()) max->stack = &bag;
        if (auto* lift = sign->GetComponent<stacks::CalculateMaxSignPosition>()) {
            lift->stepOffset = s.maxSignStepOffset;
            // Copied from the upgrade after Attach, so that the sign's height follows the same
            // level as the bag's size.
            lift->upgradeIndex = upgrade.upgradeIndex;
        }
    }
    return bag;
}

void BuildPlayer(GameObject& root) {
    Engine& engine = root.engine();
    SignalRegistry* signals = engine.services().signals;
    const characters::CharacterSettings s = characters::CharacterSettings::Read(engine.services().content);
    root.tag = "Player";

    // The values are given by position: look, scale, drag, mass, radius, movement speed, turning
    // speed. Several are plain numbers side by side, so a swapped pair could still compile. The
    // empty braces keep the default look.
    const SailorBody sailor = BuildSailorBody(
        root, {{}, kPlayerModelScale, s.drag, s.mass, s.radius, s.movementSpeed, s.rotateSpeed});
    characters::CrewController& crew = *sailor.crew;
    crew.bagStack = &AddBag(root, s, signals);

    // Coins fly to the chest and vanish there, turned into count.
    GameObject& landingObject = AddPivot(root, "GoldLanding", {0.0f, 1.1f * kPlayerModelScale, 0.1f});
    auto& landing = landingObject.AddComponent<stacks::StackController>();
    landing.Configure("goldLanding");
    // A landing pad, not a pile: refusing a coin would lose it.
    landing.itemLimit = IntRef::Constant(std::numeric_limits<int>::max() / 2);

    // What the player takes (goods into the bag, coins onto the chest) is heard as a take sound.
    if (signals) {
        // The lambda below holds a reference to this channel, so the registry must outlive the
        // player's stacks. Each added item raises the event once, whichever of the two stacks took
        // it.
        auto& transfer = signals->Get<stacks::StackItemChannel>(core::ChannelNames::ItemTransferEvent);
        auto& wiring = root.AddComponent<stacks::StationWiring>();
        for (stacks::StackController* taking : {crew.bagStack.Get(), &landing})
            wiring.subscriptions +=
                taking->onAddItem.Connect([&transfer](stacks::StackItem& item) { transfer.Raise(&item); });
    }

    auto& owner = root.AddComponent<characters::OwnerController>();
    owner.goldStack = &landing;
    owner.animator = sailor.animator;
    owner.crewController = &crew;
    owner.baseHealth = IntRef::Constant(s.baseHealth);
    owner.respawnDelay = FloatRef::Constant(s.respawnDelay);
    // The pool and damage are the player's own; the health is the run's shared value, which the
    // feedback router watches.
    auto& stats = root.AddComponent<battle::FighterStats>();
    stats.healthPool.SetInitialValue(s.baseHealth);
    stats.healthPool.Reset();
    // Points to the player's own health unless a registry offers the shared one. Everything after
    // the choice goes through this pointer, so the owner, the combat body and the weapon agree on
    // one value.
    SharedInt* health = &stats.health;
    if (signals) {
        health = &signals->GetSharedInt(kPlayerHealthName);
        owner.gold = &signals->GetSharedInt(core::SharedValueNames::PlayerGoldAmount);
        owner.firstTimeClickEvent = &signals->GetSignalChannel(core::ChannelNames::FirstTimeClickEvent);
    }
    // Done after the choice above, so it prepares the value really in use. With a registry this
    // also means that building a player puts the run's shared health back to the base.
    health->SetInitialValue(s.baseHealth);
    health->Reset();
    owner.health = IntRef::Of(*health);

    const battle::CombatSettings combat = battle::CombatSettings::Read(engine.services().content, "player");
    // Must follow the health set-up, because it passes the chosen health on by reference. It also
    // fills in the damage, which is the one stat not yet set here.
    CombatBody combatBody = ArmSailor(root, sailor, combat, s.baseHealth, *health, stats);
    combatBody.death->Wire([player = Ref<characters::OwnerController>(&owner)](GameObject*) {
        if (player) player->OnDeath();
    });
}

void BuildPlayerCamera(GameObject& root) {
    const characters::CharacterSettings s =
        characters::CharacterSettings::Read(root.engine().services().content);
    auto& camera = root.AddComponent<Camera>();
    camera.fieldOfViewDegrees = s.cameraFieldOfView;
    // Looks down the offset at the player: about 50 degrees with the designer's offset.
    root.transform().SetRotation(LookRotation(-s.cameraOffset));
    // Only the angle is fixed in this builder. The position comes from the follow component, which
    // has no target until SpawnPlayer gives it one.
    auto& follow = root.AddComponent<characters::CustomCameraFollow>();
    follow.offset = s.cameraOffset;
    follow.Speed = s.cameraSpeed;
    // After the follow, so virtual camera shots (unlocks, battles) are drawn over it.
    root.AddComponent<CameraBrain>();
}

}  // namespace

// Idle, walking (driven by "speed"), a strike ("hit") and lying dead ("dead") until respawned.
std::shared_ptr<const AnimatorController> SailorAnimator() {
    // Created once and shared by all sailors. It holds only the rules, so each sailor's current
    // state has to live in its own Animator.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", AnimationClip{"Idle", 1.6f, true, {}});
        c->AddState("Run", AnimationClip{"Run", 1.0f, true, {}});
        c->AddState("Hit", AnimationClip{"Hit", 0.35f, false, {}});
        c->AddState("Dead", AnimationClip{"Dead", 0.5f, false, {}});
        c->AddTransition("Idle", "Run").WhenFloatAbove("speed", 0.1f);
        c->AddTransition("Run", "Idle").WhenFloatBelow("speed", 0.1f);
        c->AddAnyStateTransition("Dead").WhenBool("dead", true);
        // Needed for respawning: when "dead" turns false the sailor gets up through "Idle", and
        // starts to run from there if "speed" is high enough.
        c->AddTransition("Dead", "Idle").WhenBool("dead", false);
        c->AddAnyStateTransition("Hit").OnTrigger("hit").WhenBool("dead", false);
        c->AddTransition("Hit", "Idle").AtExitTime(1.0f);
        return c;
    }();
    return controller;
}

// The names must match the states in SailorAnimator. "Idle" bobs over 1.6, the length of its clip,
// while "Run" follows the "speed" value.
void AddSailorPoses(GameObject& root) {
    auto& poses = root.AddComponent<ProceduralPose>();
    poses.Set("Idle", Poses::Bob(0.03f, 1.6f));
    poses.Set("Run", Poses::Bounce("speed", 0.1f, 4.5f, 12.0f));
    poses.Set("Hit", Poses::Squash(0.22f));
    poses.Set("Dead", Poses::TipOver(90.0f, 0.45f, 0.1f));
}

// Returns pointers to components that belong to the root, so the result is valid only while that
// object lives. It gives the body no weapon and no ability to fight; ArmSailor adds both.
SailorBody BuildSailorBody(GameObject& root, const SailorBodyShape& shape) {
    SailorBody sailor;
    sailor.model = &BuildSailorModel(root, shape.look);
    // Only the model is scaled. The collider radius and anything else placed on the root stay in
    // unscaled units.
    sailor.model->transform().SetLocalScale(glm::vec3(shape.modelScale));
    sailor.animator = &root.AddComponent<Animator>(SailorAnimator());
    AddSailorPoses(root);
    auto& body = root.AddComponent<Rigidbody>();
    body.drag = shape.drag;
    body.mass = shape.mass;
    root.AddComponent<SphereCollider>(shape.radius);
    sailor.movement = &root.AddComponent<characters::MovementController>();
    sailor.movement->movementSpeed = FloatRef::Constant(shape.movementSpeed);
    sailor.movement->rotateSpeed = FloatRef::Constant(shape.rotateSpeed);
    sailor.crew = &root.AddComponent<characters::CrewController>();
    return sailor;
}

// Expects a body filled by BuildSailorBody, whose model, movement and crew it uses. Health is a
// separate argument because it need not be the one inside the stats, as with the player's shared
// value, while pool and damage are taken from the stats.
CombatBody ArmSailor(GameObject& root, const SailorBody& body, const battle::CombatSettings& combat,
                     int baseHealth, SharedInt& health, battle::FighterStats& stats) {
    // The base damage must be in place before the combat body and the weapon receive it by
    // reference.
    stats.damage.SetInitialValue(combat.baseDamage);
    stats.damage.Reset();
    CombatBody fight =
        AddCombatBody(root, combat, health, stats.healthPool, stats.damage, body.animator, body.movement);
    economy::WeaponController& weapon = AddWeaponController(root, *body.model, combat.baseDamage, baseHealth,
                                                            stats.damage, stats.healthPool, health);
    TemperWithWorkshop(weapon);
    body.crew->weaponController = &weapon;
    return fight;
}

// Builds around a "model" pivot and returns it, so callers can scale the whole figure or add parts
// to it. The feet are at y = 0, as a leg 0.4 high is centred at 0.2, and the face looks toward +z.
GameObject& BuildSailorModel(GameObject& root, const SailorLook& look) {
    GameObject& model = AddPivot(root, "model");
    for (float x : {-0.13f, 0.13f})
        AddPart(model, Shape::Capsule, look.trousers, {0.17f, 0.4f, 0.17f}, {x, 0.2f, 0.0f}, {}, "Leg");
    MeshRenderer& torso =
        AddPart(model, Shape::Capsule, look.shirt, {0.56f, 0.66f, 0.46f}, {0, 0.66f, 0}, {}, "Body");
    torso.castShadow = true;
    for (float y : {0.56f, 0.7f, 0.84f})
        AddPart(model, Shape::Cylinder, look.stripes, {0.55f, 0.045f, 0.45f}, {0, y, 0}, {}, "Stripe");
    AddPart(model, Shape::Box, look.stripes, {0.3f, 0.1f, 0.06f}, {0, 0.9f, 0.2f}, {20, 0, 0}, "Collar");
    // Here x is a sign, not a distance: it mirrors position and tilt together, so -1 gives an arm
    // at -0.34 turned by -18 degrees and 1 the opposite.
    for (float x : {-1.0f, 1.0f}) {
        AddPart(model, Shape::Capsule, look.shirt, {0.15f, 0.44f, 0.15f}, {x * 0.34f, 0.7f, 0.02f},
                {0, 0, x * 18.0f}, "Arm");
        AddPart(model, Shape::Sphere, look.skin, {0.13f, 0.13f, 0.13f}, {x * 0.41f, 0.5f, 0.03f}, {}, "Hand");
    }
    AddPart(model, Shape::Sphere, look.skin, {0.44f, 0.42f, 0.42f}, {0, 1.18f, 0}, {}, "Head");
    for (float x : {-0.09f, 0.09f})
        AddPart(model, Shape::Sphere, Rgb(30, 30, 40), {0.06f, 0.07f, 0.04f}, {x, 1.22f, 0.2f}, {}, "Eye");
    AddPart(model, Shape::Sphere, Rgb(240, 150, 120), {0.07f, 0.06f, 0.05f}, {0, 1.14f, 0.21f}, {}, "Nose");
    // The cap reads from above: a white disc with a dark band and a red pompom in its middle.
    AddPart(model, Shape::Cylinder, look.hat, {0.5f, 0.07f, 0.5f}, {0, 1.4f, 0}, {}, "HatBrim");
    // The cap's layers overlap in height so that no gap shows: the brim ends at 1.435, the band
    // spans 1.41 to 1.49, and the top begins at 1.46.
    AddPart(model, Shape::Cylinder, look.hatBand, {0.4f, 0.08f, 0.4f}, {0, 1.45f, 0}, {}, "HatBand");
    AddPart(model, Shape::Cylinder, look.hat, {0.38f, 0.1f, 0.38f}, {0, 1.51f, 0}, {}, "HatTop");
    AddPart(model, Shape::Sphere, look.pompom, {0.13f, 0.13f, 0.13f}, {0, 1.6f, 0}, {}, "Pompom");
    return model;
}

void RegisterCharacterTemplates(Resources& resources) {
    resources.RegisterTemplate(CharacterTemplateNames::Player, BuildPlayer);
    resources.RegisterTemplate(CharacterTemplateNames::PlayerCamera, BuildPlayerCamera);
}

// Returns as much of the rig as could be made, so callers must test both fields for null. The
// character and target pointer templates have to be registered beforehand.
PlayerRig SpawnPlayer(Engine& engine, core::DataManager& dataManager, GameObject* spawnPoint) {
    PlayerRig rig;
    GameObject* player = engine.Instantiate(CharacterTemplateNames::Player);
    if (!player) return rig;
    // With no spawn point the player stays where the template put it, and spawnPosition below is
    // null too.
    if (spawnPoint) {
        player->transform().SetPosition(spawnPoint->transform().Position());
        player->transform().SetRotation(spawnPoint->transform().Rotation());
    }
    rig.player = player->GetComponent<characters::OwnerController>();
    // Set here because the template builder gets only a root object and has no way to reach the
    // scene's data manager.
    rig.player->dataManager = &dataManager;
    rig.player->spawnPosition = spawnPoint;

    // The marker over the player's target lives beside the player, not under it.
    if (GameObject* marker = engine.Instantiate(CombatTemplateNames::TargetPointer)) {
        auto& pointer = marker->AddComponent<battle::TargetPointer>();
        // The marker is not a child of the player, so it is told whose target to show. Its arrow
        // is found by the child name "Pointer" and is left unset if there is none.
        pointer.attackController = player->GetComponent<battle::AttackController>();
        if (Transform* arrow = marker->transform().Find("Pointer")) pointer.pointer = &arrow->gameObject();
    }

    GameObject* camera = engine.Instantiate(CharacterTemplateNames::PlayerCamera);
    if (!camera) return rig;
    rig.camera = camera->GetComponent<characters::CustomCameraFollow>();
    rig.camera->SetTarget(player->GetComponent<characters::CrewController>());
    // The target has to be set first. Snapping puts the camera in place at once, so the scene does
    // not open with a glide from the origin.
    rig.camera->SnapToTarget();
    return rig;
}

}  // namespace driftwood::scenes
