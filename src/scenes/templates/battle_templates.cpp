// Battle templates: pad, enemy raft, enemy fighters.
#include "scenes/templates/battle_templates.hpp"

#include <memory>

#include "battle/battle_settings.hpp"
#include "battle/battle_trigger.hpp"
#include "battle/combat/attack_controller.hpp"
#include "battle/combat/combat_settings.hpp"
#include "battle/combat/death_controller.hpp"
#include "battle/combat/fighter_stats.hpp"
#include "battle/combat/health_controller.hpp"
#include "battle/enemy_crew_controller.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "battle/treasure_count_view.hpp"
#include "characters/movement_controller.hpp"
#include "core/channel_names.hpp"
#include "core/shared_value_names.hpp"
#include "economy/weapon_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/poses.hpp"
#include "platform/animation/procedural_pose.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen_layout.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/character_templates.hpp"
#include "scenes/templates/combat_templates.hpp"
#include "scenes/templates/economy_templates.hpp"
#include "scenes/templates/equipment_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/free_stack_controller.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/station_wiring.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// Assembles the battle pad, the enemy raft, its fighters and their death puff from primitive
// shapes and components when their templates are instantiated. Each builder receives an empty
// root, adds the visible parts, then the components, and finally connects the components through
// pointers and signal channels. The pad raises the event that opens the battle map and listens for
// the start and end of a battle, while the raft is given channels for sinking and for the loss of
// its crew. Numbers that tune the raft and the fighters come from BattleSettings, read afresh on
// each build. Pad and raft can be built without a signal registry, but then their channel fields
// stay unset.
const glm::vec4 kEnemyRed = Rgb(128, 22, 26);
const glm::vec4 kEnemyBlack = Rgb(24, 22, 26);
const glm::vec4 kFlagRed = Rgb(210, 44, 40);

// ---- Battle pad ----

// A square pad with a coloured floor, a mast with a red pennant and two crossed cutlasses on it,
// and the floating panel with the battle button.
void BuildBattleTrigger(GameObject& root, const SceneWiring* scene) {
    // Visible parts and collider come first, then the panel, and the trigger's fields are filled
    // once all of them exist, because it holds pointers to each.
    Engine& engine = root.engine();
    SignalRegistry* signals = engine.services().signals;
    auto& trigger = root.AddComponent<battle::BattleTrigger>();
    // The wiring is read at the moment the pad is built, not when the template is registered.
    // World() gives null until raftRoot is set, so the scene must fill raftRoot, raftWorld and
    // battleFlow before it instantiates a pad.
    if (scene) {
        trigger.dataManager = scene->World();
        trigger.battleFlow = scene->battleFlow;
    }

    AddPart(root, Shape::Box, Rgb(80, 58, 40), {2.9f, 0.08f, 2.9f}, {0, 0.04f, 0}, {}, "Rim");
    MeshRenderer& floor = AddPart(root, Shape::Box, trigger.battleAreaDefaultColor, {2.5f, 0.1f, 2.5f},
                                  {0, 0.06f, 0}, {}, "Floor");
    GameObject& mast = AddPivot(root, "Mast", {1.05f, 0, 1.05f});
    AddPart(mast, Shape::Cylinder, Rgb(96, 62, 34), {0.12f, 2.6f, 0.12f}, {0, 1.3f, 0}, {}, "Pole")
        .castShadow = true;
    AddPart(mast, Shape::Box, kFlagRed, {0.9f, 0.55f, 0.04f}, {-0.47f, 2.25f, 0}, {}, "Flag");
    AddPart(mast, Shape::Box, kEnemyBlack, {0.5f, 0.07f, 0.05f}, {-0.47f, 2.25f, 0}, {0, 0, 40}, "Blade");
    AddPart(mast, Shape::Box, kEnemyBlack, {0.5f, 0.07f, 0.05f}, {-0.47f, 2.25f, 0}, {0, 0, -40}, "Blade");
    // Crossed swords painted on the floor read from the camera above.
    for (float angle : {45.0f, -45.0f})
        AddPart(root, Shape::Box, Rgb(236, 230, 214), {1.5f, 0.02f, 0.16f}, {0, 0.12f, 0}, {0, angle, 0},
                "Sword");
    // Has the same 2.5 by 2.5 footprint as the floor part, so the area that reacts is the area the
    // player sees coloured. Change both together.
    auto& volume = root.AddComponent<BoxCollider>(glm::vec3(2.5f, 1.0f, 2.5f), true);

    // The panel: a screen canvas of its own, just over the banner strip. The close camera puts the
    // pad, and the sailor on it, in the top part of the screen (the pad lies at the raft's far
    // end), so down here the panel covers neither; under the HUD it hid both.
    GameObject& panelObject = engine.CreateObject("BattlePanel", &root.transform());
    Canvas& canvas = panelObject.AddComponent<Canvas>();
    canvas.sortOrder = 15;
    auto& group = panelObject.AddComponent<CanvasGroup>();
    Image& plate = ui::MakePanel(panelObject, "Plate", {0.07f, 0.1f, 0.18f, 0.9f}, {0.5f, 1.0f},
                                 {0, -(ScreenLayout::BannerStripHeight + 16.0f)}, {340, 170}, 20);
    Button& button = ui::MakeButton(plate.gameObject(), "BattleButton", "BATTLE", {0.5f, 0.0f}, {0, 16},
                                    {280, 96}, Rgb(206, 52, 44));
    // The label is created inside MakeButton, so it is looked up among the children and restyled
    // only if it is found.
    if (auto* label = button.gameObject().GetComponentInChildren<Text>()) {
        label->fontSize = 40;
        label->bold = true;
    }
    Text& hint = ui::MakeText(plate.gameObject(), "NeedCrew", "HIRE CREW FIRST", 26, {0.5f, 1.0f}, {0, -14},
                              {320, 40}, Rgb(255, 214, 110));
    hint.bold = true;

    trigger.battleTriggerCanvas = &group;
    trigger.battleButton = &button;
    trigger.battleAreaBackground = &floor;
    // The trigger gets the hint's whole object rather than its text, so the message can be shown
    // or hidden as a unit.
    trigger.needCrewInfo = &hint.gameObject();
    trigger.triggerCollider = &volume;
    // Without a registry the pad still has its looks and its panel, but the button has no listener
    // and the trigger hears no battle events.
    if (!signals) return;
    trigger.inBattleTrigger = &signals->GetSharedBool(core::SharedValueNames::InBattleTrigger);
    SignalChannel* open = &signals->GetSignalChannel(core::ChannelNames::OpenBattleMapEvent);
    // The listener holds a plain pointer to the channel, so the registry that owns the channel
    // must outlive the button.
    button.AddListener([open] { open->Raise(); });
    // The battle channels belong to the registry and can outlast the pad, so the handlers hold a
    // Ref and test it instead of keeping a plain pointer to the component.
    Ref<battle::BattleTrigger> ref(&trigger);
    // The subscriptions are stored in a component on the pad itself, which ties them to this
    // object instead of to the function that makes them.
    auto& wiring = root.AddComponent<stacks::StationWiring>();
    wiring.subscriptions += signals->GetSignalChannel(core::ChannelNames::BattleStartedEvent).Register([ref] {
        if (ref) ref->OnBattleStart();
    });
    wiring.subscriptions += signals->GetSignalChannel(core::ChannelNames::BattleEndEvent).Register([ref] {
        if (ref) ref->OnBattleEnd();
    });
}

// ---- Enemy raft ----

void BuildEnemyDeck(GameObject& root) {
    const glm::vec4 log = Rgb(92, 62, 40);
    for (int i = 0; i < 6; ++i) {
        // Spreads six logs evenly with the outer ones 0.65 in from the edges. With a width of 8
        // the first lies at -3.35, the step is 6.7 / 5 = 1.34 and the last lies at 3.35, so logs
        // 1.2 thick leave small gaps and stay under the deck.
        const float x =
            -kEnemyRaftWidth / 2 + 0.65f + static_cast<float>(i) * (kEnemyRaftWidth - 1.3f) / 5.0f;
        AddPart(root, Shape::Cylinder, log, {1.2f, kEnemyRaftLength + 0.6f, 1.2f}, {x, -0.75f, 0}, {90, 0, 0},
                "Log");
    }
    // Weathered planks, lighter than the black rails and the dark crew so both read on it.
    AddPart(root, Shape::Box, Rgb(112, 82, 58), {kEnemyRaftWidth, 0.3f, kEnemyRaftLength}, {0, -0.15f, 0}, {},
            "Deck");
    for (int i = 1; i < 8; ++i) {
        // Divides the length into eight planks and draws only the inner seams. With a length of 14
        // the step is 1.75, so they run from -5.25 to 5.25 and none falls on the deck's ends.
        const float z = -kEnemyRaftLength / 2 + kEnemyRaftLength * static_cast<float>(i) / 8.0f;
        // The deck's top is at y = 0. The seam is centred just above it, at 0.005, so its upper
        // face stands out by 0.015 and does not lie in the same plane as the planks.
        AddPart(root, Shape::Box, Rgb(62, 44, 32), {kEnemyRaftWidth, 0.02f, 0.1f}, {0, 0.005f, z}, {},
                "Seam");
    }
    // Rails on the three sides away from our raft; the +x side stays open for boarding.
    const float hw = kEnemyRaftWidth / 2, hl = kEnemyRaftLength / 2;
    struct Rail {
        glm::vec3 position, size;
    };
    for (Rail r : {Rail{{0, 0.25f, hl}, {kEnemyRaftWidth, 0.5f, 0.25f}},
                   Rail{{0, 0.25f, -hl}, {kEnemyRaftWidth, 0.5f, 0.25f}},
                   Rail{{-hw, 0.25f, 0}, {0.25f, 0.5f, kEnemyRaftLength}}}) {
        // The pivot stands at the rail's centre, so the body and the collider both sit at its
        // origin and take the same size. A rail changed in the list above changes in looks and
        // collision together.
        GameObject& rail = AddPivot(root, "Rail", r.position);
        AddPart(rail, Shape::Box, kEnemyBlack, r.size, {}, {}, "RailBody").castShadow = true;
        rail.AddComponent<BoxCollider>(r.size);
    }
    // A black mast with a dark red sail and a skull badge: the raft reads as hostile from afar.
    GameObject& mast = AddPivot(root, "Mast", {-2.4f, 0, 0});
    AddPart(mast, Shape::Cylinder, kEnemyBlack, {0.25f, 6.0f, 0.25f}, {0, 3.0f, 0}, {}, "Pole").castShadow =
        true;
    // The sail hangs across the raft, square to the camera behind us, so it shows whole: dark
    // red with a black border and a bone-white skull.
    AddPart(mast, Shape::Box, kEnemyBlack, {4.0f, 3.0f, 0.06f}, {0, 3.8f, -0.2f}, {-12, 0, 0}, "SailEdge");
    // The layers step toward -z, the side the camera sees: border at -0.2, sail at -0.24, skull at
    // -0.32, eyes at -0.38. All share the -12 degree tilt, so they stay parallel. The sail is 0.4
    // smaller than the border piece in width and height, which leaves a black edge of 0.2 all
    // round.
    AddPart(mast, Shape::Box, kEnemyRed, {3.6f, 2.6f, 0.08f}, {0, 3.8f, -0.24f}, {-12, 0, 0}, "Sail");
    AddPart(mast, Shape::Sphere, Rgb(236, 230, 214), {1.0f, 0.9f, 0.1f}, {0, 3.95f, -0.32f}, {-12, 0, 0},
            "Skull");
    for (float x : {-0.2f, 0.2f})
        AddPart(mast, Shape::Sphere, kEnemyBlack, {0.24f, 0.24f, 0.12f}, {x, 4.0f, -0.38f}, {-12, 0, 0},
                "Eye");
    for (float angle : {35.0f, -35.0f})
        AddPart(mast, Shape::Box, Rgb(236, 230, 214), {1.5f, 0.16f, 0.06f}, {0, 3.15f, -0.3f},
                {-12, 0, angle}, "Bone");
}

// Puts the deck, the crew places, the treasure and the smoke under one root, so they move with the
// raft, and gives EnemyRaftController pointers to the pieces it works with. The fighters are not
// made here, only the places for them.
void BuildEnemyRaft(GameObject& root) {
    Engine& engine = root.engine();
    SignalRegistry* signals = engine.services().signals;
    const battle::BattleSettings s = battle::BattleSettings::Read(engine.services().content);
    BuildEnemyDeck(root);

    // The space is a child object of its own because it needs a tag that differs from the root's.
    // EnemyCrewController defines that tag, so both sides use the same constant.
    GameObject& space = engine.CreateObject("EnemyRaftSpace", &root.transform());
    space.tag = battle::EnemyCrewController::RaftSpaceTag;
    space.AddComponent<BoxCollider>(glm::vec3(kEnemyRaftWidth, 2.0f, kEnemyRaftLength), true);

    auto& raft = root.AddComponent<battle::EnemyRaftController>();
    raft.sinkDuration = s.sinkDuration;
    raft.healthBarColour = kEnemyBarColour;
    // Two columns facing our raft, the front one nearest; enough places for the largest crew.
    const int places = std::max(8, s.maximumCrewCount);
    for (int i = 0; i < places; ++i) {
        // Even indices go to the front column at x = 1.8 and odd ones to the back column at x =
        // 0.2, so places 0 and 1 form the first row, 2 and 3 the second.
        const float x = 1.8f - 1.6f * static_cast<float>(i % 2);
        // Centres the rows on the raft, 2.2 apart. The integer divisions are intended: for 8
        // places the rows are 0 to 3 and the middle is 1.5, which gives -3.3, -1.1, 1.1 and 3.3.
        // With 14 places the outer rows lie at 6.6 either way, just within the deck's half length
        // of 7.
        const float z = (static_cast<float>(i / 2) - 0.5f * static_cast<float>((places - 1) / 2)) * 2.2f;
        // The yaw of 90 degrees turns each place toward +x, the open side. The points are children
        // of the raft, so their world positions are right only for where the raft is at the time
        // they are read.
        raft.crewSpawnPoints.emplace_back(&AddPivot(root, "CrewSpawn", {x, 0, z}, {0, 90, 0}));
    }

    GameObject& pile = AddPivot(root, "Treasure", {-1.2f, 0.0f, -4.6f});
    AddPart(pile, Shape::Box, Rgb(120, 76, 36), {1.3f, 0.5f, 0.9f}, {0, 0.25f, 0.55f}, {}, "Chest")
        .castShadow = true;
    AddPart(pile, Shape::Box, Rgb(236, 190, 60), {1.34f, 0.08f, 0.94f}, {0, 0.45f, 0.55f}, {}, "Band");
    GameObject& coinsAt = AddPivot(pile, "Coins", {0, 0.05f, -0.4f});
    // One stack serves three users: FreeStackController works on it, TreasureCountView reads it
    // for the label, and the raft reaches it through the free stack. All must point to this same
    // object or the count and the pile would differ.
    auto& stack = coinsAt.AddComponent<stacks::StackController>();
    stack.Configure("groundGold");
    stack.itemLimit = IntRef::Constant(9999);
    stack.stackPoint = &AddPivot(coinsAt, "CoinPoint", {-0.25f, 0, -0.25f});
    auto& free = pile.AddComponent<stacks::FreeStackController>();
    free.stack = &stack;
    // The pick-up area is a trigger, so it detects a visitor without blocking the way. It sits on
    // the pile's object, next to the free stack.
    auto& pickUp = pile.AddComponent<SphereCollider>(1.4f);
    pickUp.isTrigger = true;
    raft.treasureStack = &free;
    raft.treasureCollider = &pickUp;

    // The coin count over the pile, big enough to read from the player's camera.
    Canvas& label = ui::MakeWorldCanvas(pile, "Count", {160, 70}, 0.016f, true);
    label.transform().SetLocalPosition({0, 1.9f, 0});
    Image& badge = ui::MakePanel(label.gameObject(), "Badge", {0.08f, 0.08f, 0.1f, 0.8f}, {0.5f, 0.5f},
                                 {0, 0}, {160, 70}, 24);
    Image& coin = ui::MakePanel(badge.gameObject(), "Coin", {1, 1, 1, 1}, {0.0f, 0.5f}, {10, 0}, {50, 50}, 0);
    coin.sprite = EconomySpriteNames::Coin;
    Text& count = ui::MakeText(badge.gameObject(), "Amount", "0", 46, {1.0f, 0.5f}, {-10, 0}, {90, 64},
                               Rgb(255, 214, 80));
    count.bold = true;
    count.effect = TextEffect::Outline;
    auto& view = pile.AddComponent<battle::TreasureCountView>();
    view.stack = &stack;
    view.countText = &count;
    view.label = &label.gameObject();

    // The smoke must not start with the raft, so playOnAwake is off and the controller gets the
    // pointer. Since it loops, it goes on until it is stopped, whatever its half-second duration
    // says.
    auto& smoke = AddPivot(root, "Smoke", {0, 0.5f, 0}).AddComponent<ParticleSystem>();
    smoke.playOnAwake = false;
    smoke.looping = true;
    smoke.duration = 0.5f;
    smoke.emissionRate = 30.0f;
    smoke.radius = 2.0f;
    smoke.startLifetime = {1.0f, 1.8f};
    smoke.startSpeed = {1.0f, 2.5f};
    smoke.startSize = {0.6f, 1.2f};
    smoke.startColor = {0.25f, 0.25f, 0.28f, 0.8f};
    smoke.startColorAlt = {0.5f, 0.5f, 0.5f, 0.6f};
    smoke.spreadDegrees = 35.0f;
    raft.smokeParticle = &smoke;

    // The fields above are set either way; only the channels depend on the registry, so this check
    // has to stay last.
    if (!signals) return;
    raft.sinkEvent = &signals->GetSignalChannel(core::ChannelNames::SinkEvent);
    raft.wholeCrewDied = &signals->GetSignalChannel(core::ChannelNames::WholeCrewDied);
    raft.openBattleMapEvent = &signals->GetSignalChannel(core::ChannelNames::OpenBattleMapEvent);
}

// ---- Enemy fighters ----

std::shared_ptr<const AnimatorController> EnemyAnimator() {
    // Built on the first call and then shared by every enemy fighter. It is const and holds only
    // states and rules, so one fighter's progress cannot leak into another through it.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        // The clips carry a name, a length and a loop flag, with the last field left empty. The
        // movement comes from the poses that BuildEnemyCrew sets under the same names, so renaming
        // a state here means renaming its pose there.
        c->AddState("Idle", AnimationClip{"Idle", 1.4f, true, {}});
        c->AddState("Run", AnimationClip{"Run", 0.9f, true, {}});
        c->AddState("Hit", AnimationClip{"Hit", 0.35f, false, {}});
        c->AddState("Dead", AnimationClip{"Dead", 0.5f, false, {}});
        c->AddTransition("Idle", "Run").WhenFloatAbove("speed", 0.1f);
        c->AddTransition("Run", "Idle").WhenFloatBelow("speed", 0.1f);
        // No transition leads out of "Dead", so a fallen enemy stays down. The sailors' animator
        // differs here, since it has a way back to "Idle".
        c->AddAnyStateTransition("Dead").WhenBool("dead", true);
        // The test on "dead" matters because "Hit" ends in "Idle": a strike on a fallen fighter
        // would otherwise stand it up again.
        c->AddAnyStateTransition("Hit").OnTrigger("hit").WhenBool("dead", false);
        c->AddTransition("Hit", "Idle").AtExitTime(1.0f);
        return c;
    }();
    return controller;
}

// The sailor's body in dark red and black under a black cap, with a red bandana knotted at the
// back of the head that no sailor of ours wears; helmets and shields come with the equipment.
GameObject& BuildEnemyModel(GameObject& root) {
    // Only colours change here. The shapes stay those of BuildSailorModel, so a change to the
    // sailor's body changes the enemies as well.
    SailorLook look;
    look.shirt = kEnemyRed;
    look.stripes = kEnemyBlack;
    look.trousers = kEnemyBlack;
    look.skin = Rgb(214, 170, 132);
    look.hat = kEnemyBlack;
    look.hatBand = kEnemyRed;
    look.pompom = kEnemyBlack;
    GameObject& model = BuildSailorModel(root, look);
    // The face looks toward +z and the head reaches back to about -0.21, so at z = -0.26 the two
    // ends lie just outside it. They mirror each other in x and in tilt.
    AddPart(model, Shape::Box, kFlagRed, {0.09f, 0.16f, 0.05f}, {-0.06f, 1.34f, -0.26f}, {0, 0, 30}, "Knot");
    AddPart(model, Shape::Box, kFlagRed, {0.09f, 0.16f, 0.05f}, {0.06f, 1.34f, -0.26f}, {0, 0, -30}, "Knot");
    return model;
}

// The order follows what each part needs: the model, animator and movement must exist before the
// combat body and weapon are attached, and the enemy controller comes late because it points to
// the results of both.
void BuildEnemyCrew(GameObject& root) {
    Engine& engine = root.engine();
    const battle::BattleSettings s = battle::BattleSettings::Read(engine.services().content);
    root.tag = "Enemy";
    GameObject& model = BuildEnemyModel(root);
    auto& animator = root.AddComponent<Animator>(EnemyAnimator());
    auto& poses = root.AddComponent<ProceduralPose>();
    // Poses are looked up by the animator's state names. The bob's 1.4 matches the length of the
    // "Idle" clip, and the bounce reads the same "speed" value that drives the change between
    // "Idle" and "Run".
    poses.Set("Idle", Poses::Bob(0.03f, 1.4f));
    poses.Set("Run", Poses::Bounce("speed", 0.1f, 4.5f, 12.0f));
    poses.Set("Hit", Poses::Squash(0.22f));
    poses.Set("Dead", Poses::TipOver(90.0f, 0.45f, 0.1f));

    auto& body = root.AddComponent<Rigidbody>();
    body.drag = 15.0f;
    auto& collider = root.AddComponent<SphereCollider>(0.35f);
    collider.SetEnabled(false);  // only while fighting

    auto& movement = root.AddComponent<characters::MovementController>();
    movement.movementSpeed = FloatRef::Constant(s.movementSpeed);
    movement.rotateSpeed = FloatRef::Constant(s.rotateSpeed);

    // Each fighter has stats of its own, unlike the player, whose health can be a shared value.
    // Reset follows SetInitialValue each time, so the current value starts from the configured
    // one.
    auto& stats = root.AddComponent<battle::FighterStats>();
    stats.health.SetInitialValue(s.baseHealth);
    stats.health.Reset();
    stats.healthPool.SetInitialValue(s.baseHealth);
    stats.healthPool.Reset();
    stats.damage.SetInitialValue(s.baseDamage);
    stats.damage.Reset();

    battle::CombatSettings combat;
    // Must equal the tag BuildPlayer gives its root, or enemies would look for a target that no
    // object carries. Fields of the combat settings that are not assigned here keep their
    // defaults.
    combat.targetTag = "Player";
    combat.attackDetectionRange = s.attackDetectionRange;
    combat.attackDelay = s.attackDelay;
    combat.attackRecoverDelay = s.attackRecoverDelay;
    combat.recoverDelay = s.recoverDelay;
    // Receives the stats by reference, so combat and the weapon controller below work on the same
    // numbers. The stats component has to stay on the fighter as long as they do.
    CombatBody fighter =
        AddCombatBody(root, combat, stats.health, stats.healthPool, stats.damage, &animator, &movement);

    auto& enemy = root.AddComponent<battle::EnemyCrewController>();
    // Stored as a template name, not as an object. RegisterBattleTemplates registers the puff
    // under the same constant.
    enemy.deathParticle = BattleTemplateNames::EnemyDeathPuff;
    enemy.particleSpawnPoint = &AddPivot(root, "ParticlePoint", {0, 0.8f, 0});
    enemy.healthController = fighter.health;
    enemy.deathController = fighter.death;
    enemy.battleCollider = &collider;
    enemy.attackController = fighter.attack;
    platform::Component& weapon = AddEnemyWeaponController(root, model, s.baseDamage, s.baseHealth,
                                                           stats.damage, stats.healthPool, stats.health);
    enemy.weaponController = &weapon;
    // The Ref guards against a death callback that arrives after the enemy controller is gone; in
    // that case nothing happens.
    fighter.death->Wire([ref = Ref<battle::EnemyCrewController>(&enemy)](GameObject*) {
        if (ref) ref->OnDeath();
    });
}

// Releases 24 particles at once at time 0, in all directions, and lets drag slow them. The last
// fade after up to 0.9 seconds, well past the system's duration of 0.4.
void BuildDeathPuff(GameObject& root) {
    auto& puff = root.AddComponent<ParticleSystem>();
    puff.duration = 0.4f;
    puff.AddBurst(0.0f, 24);
    puff.startLifetime = {0.5f, 0.9f};
    puff.startSpeed = {1.5f, 3.0f};
    puff.startSize = {0.2f, 0.4f};
    puff.startColor = {0.3f, 0.05f, 0.06f, 0.9f};
    puff.startColorAlt = {0.1f, 0.1f, 0.12f, 0.8f};
    puff.spreadDegrees = 180.0f;
    puff.drag = 2.0f;
}

}  // namespace

// Only the pad needs the wiring. The lambda keeps the shared pointer, so the raw pointer it passes
// on is valid during the build, and a null wiring arrives as null, which BuildBattleTrigger
// accepts.
void RegisterBattleTemplates(Resources& resources, std::shared_ptr<const SceneWiring> wiring) {
    resources.RegisterTemplate(BattleTemplateNames::BattleTrigger,
                               [wiring](GameObject& root) { BuildBattleTrigger(root, wiring.get()); });
    resources.RegisterTemplate(BattleTemplateNames::EnemyRaft, BuildEnemyRaft);
    resources.RegisterTemplate(BattleTemplateNames::EnemyCrew, BuildEnemyCrew);
    resources.RegisterTemplate(BattleTemplateNames::EnemyDeathPuff, BuildDeathPuff);
}

}  // namespace driftwood::scenes
