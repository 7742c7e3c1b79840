// Crew templates: the hiring dock, the candidate's boat, the hired crew member and its death puff.
// Like the store, the dock is laid out for a slot on the raft's right-hand edge (sea toward +x);
// the platform turns its sea side about for a slot on the left.
#include "scenes/templates/crew_templates.hpp"

#include <limits>

#include "battle/battle_flow.hpp"
#include "battle/combat/attack_controller.hpp"
#include "battle/combat/combat_settings.hpp"
#include "battle/combat/death_controller.hpp"
#include "battle/combat/fighter_stats.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "characters/bag_size_upgrade.hpp"
#include "characters/character_settings.hpp"
#include "characters/crew_controller.hpp"
#include "characters/movement_controller.hpp"
#include "core/channel_names.hpp"
#include "core/item_types.hpp"
#include "core/shared_value_names.hpp"
#include "economy/bot_crew_controller.hpp"
#include "economy/crew_hr_controller.hpp"
#include "economy/crew_hr_item.hpp"
#include "economy/crew_settings.hpp"
#include "economy/order_item_view.hpp"
#include "economy/queue_head_badges.hpp"
#include "economy/weapon_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/character_templates.hpp"
#include "scenes/templates/combat_templates.hpp"
#include "scenes/templates/equipment_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_wiring.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

const glm::vec4 kPlank = Rgb(158, 110, 66);
const glm::vec4 kPlankDark = Rgb(112, 74, 42);
const glm::vec4 kRope = Rgb(232, 222, 190);
// Hired hands drawn a little larger than life so they read at the raft's framing (the player a
// head taller still); their bodies keep their size.
constexpr float kCrewModelScale = 1.15f;

// Hired hands wear the player's white and blue, with a red neckerchief and a blue cap.
SailorLook CrewLook() {
    SailorLook look;
    look.stripes = Rgb(40, 110, 200);
    look.hat = Rgb(40, 110, 200);
    look.hatBand = Rgb(250, 250, 250);
    look.pompom = Rgb(250, 250, 250);
    return look;
}

// ---- Hiring dock ----

// A plank jetty reaching to the rail with mooring posts, a rope rail and a signboard with a crew
// figure on it, so the place reads as "hands for hire" from above.
void BuildDock(GameObject& m) {
    AddPart(m, Shape::Box, kPlank, {2.6f, 0.1f, 2.2f}, {0, 0.05f, 0}, {}, "Jetty").castShadow = true;
    for (float z = -0.9f; z <= 0.95f; z += 0.36f)
        AddPart(m, Shape::Box, kPlankDark, {2.6f, 0.012f, 0.03f}, {0, 0.105f, z}, {}, "Seam");
    for (float z : {-1.0f, 1.0f})
        for (float x : {-1.2f, 1.2f})
            AddPart(m, Shape::Cylinder, kPlankDark, {0.16f, 0.7f, 0.16f}, {x, 0.35f, z}, {}, "Post");
    for (float z : {-1.0f, 1.0f})
        AddPart(m, Shape::Cylinder, kRope, {0.04f, 2.4f, 0.04f}, {0, 0.55f, z}, {0, 0, 90}, "Rope");
    // The signboard stands at the back (toward +z), facing the camera.
    GameObject& sign = AddPivot(m, "Sign", {-0.6f, 0, 0.95f});
    AddPart(sign, Shape::Cylinder, kPlankDark, {0.1f, 1.6f, 0.1f}, {0, 0.8f, 0}, {}, "SignPost");
    AddPart(sign, Shape::Box, Rgb(246, 226, 184), {1.1f, 0.7f, 0.06f}, {0, 1.5f, 0}, {}, "Board").castShadow =
        true;
    AddPart(sign, Shape::Box, Rgb(40, 110, 200), {1.16f, 0.1f, 0.07f}, {0, 1.86f, 0}, {}, "BoardTop");
    AddPart(sign, Shape::Capsule, Rgb(40, 110, 200), {0.22f, 0.34f, 0.05f}, {0, 1.42f, -0.04f}, {}, "Figure");
    AddPart(sign, Shape::Sphere, Rgb(244, 204, 164), {0.18f, 0.18f, 0.05f}, {0, 1.68f, -0.04f}, {},
            "FigureHead");
    // A tall mast with the crew's blue-and-white pennant: the dock reads from across the raft.
    GameObject& mast = AddPivot(m, "FlagMast", {0.95f, 0, 0.9f});
    AddPart(mast, Shape::Cylinder, kPlankDark, {0.1f, 2.9f, 0.1f}, {0, 1.45f, 0}, {}, "Pole").castShadow =
        true;
    AddPart(mast, Shape::Sphere, Rgb(232, 182, 58), {0.16f, 0.16f, 0.16f}, {0, 2.93f, 0}, {}, "Finial");
    AddPart(mast, Shape::Box, Rgb(40, 110, 200), {1.1f, 0.66f, 0.04f}, {-0.6f, 2.5f, 0}, {}, "Flag");
    AddPart(mast, Shape::Box, Rgb(250, 250, 250), {1.1f, 0.16f, 0.045f}, {-0.6f, 2.5f, 0}, {}, "FlagStripe");
    // A sailor's figure on the flag, as on the board.
    AddPart(mast, Shape::Sphere, Rgb(250, 250, 250), {0.2f, 0.2f, 0.05f}, {-0.6f, 2.68f, -0.03f}, {},
            "FlagHead");
    // A life ring on the near post, the dock's other sign.
    AddPart(m, Shape::Cylinder, Rgb(236, 80, 60), {0.5f, 0.08f, 0.5f}, {1.2f, 0.72f, -1.05f}, {80, 0, 0},
            "LifeRing");
    AddPart(m, Shape::Cylinder, Rgb(250, 250, 250), {0.26f, 0.09f, 0.26f}, {1.2f, 0.72f, -1.05f}, {80, 0, 0},
            "LifeRingHole");
}

void BuildCrewHR(GameObject& root, const SceneWiring* scene) {
    Engine& engine = root.engine();
    Content* content = engine.services().content;
    SignalRegistry* signals = engine.services().signals;
    const economy::CrewSettings s = economy::CrewSettings::Read(content);

    GameObject& model = AddPivot(root, "model", {0.4f, 0, 0});
    model.transform().SetLocalScale(glm::vec3(1.15f));  // drawn larger; the volume keeps its size
    BuildDock(model);
    root.AddComponent<BoxCollider>(glm::vec3(2.4f, 1.0f, 2.2f), true).center = {0.3f, 0, 0};

    // Boats moor one behind the other out from the rail and sail off ahead when empty.
    GameObject& seaSide = AddPivot(root, "SeaSide");
    GameObject& lane = AddPivot(seaSide, "Queue", {3.2f, 0, -0.6f}, {0, 90, 0});
    auto& queue = lane.AddComponent<stacks::StackController>();
    queue.Configure("hireQueue");
    queue.stackPoint = &AddPivot(lane, "QueuePoint", {}, {0, -90, 0});

    // Only the candidate at the jetty shows his price; the boats behind wait without badges.
    auto& heads = root.AddComponent<economy::QueueHeadBadges>();
    heads.queue = &queue;
    heads.badgesOf = [](stacks::StackItem& boat) -> GameObject* {
        auto* candidate = boat.GetComponent<economy::CrewHRItem>();
        economy::OrderItemView* view = candidate ? candidate->itemView.Get() : nullptr;
        return view ? &view->gameObject() : nullptr;
    };

    auto& hr = root.AddComponent<economy::CrewHRController>();
    if (scene) hr.dataManager = scene->World();
    hr.itemDeliveryDelay = FloatRef::Constant(s.itemDeliveryDelay);
    hr.crewStack = &queue;
    hr.seaSide = &seaSide;
    hr.spawnPoint = &AddPivot(seaSide, "SpawnPoint", {5.5f, 0, -9.0f});
    hr.leavePoint = &AddPivot(seaSide, "LeavePoint", {5.0f, 0, 12.0f});
    hr.boardingPoint = &AddPivot(seaSide, "BoardingPoint", {1.6f, 0, -0.6f});
    if (!signals) return;
    heads.hiddenWhile = &signals->GetSharedBool(core::SharedValueNames::IsBattleMode);
    hr.goldValue = &signals->GetSharedInt(core::SharedValueNames::PlayerGoldAmount);
    hr.spawnInterval = FloatRef::Of(signals->GetSharedFloat(core::SharedValueNames::CrewHrSpawnInterval));
    hr.crewPriceList = &signals->GetIntList("crewPricingValueList");
    hr.crewGenerateEvent = &signals->GetSignalChannel(core::ChannelNames::CrewGenerateEvent);
    hr.enemyInfosRefreshEvent = &signals->GetSignalChannel(core::ChannelNames::EnemyInfosRefreshEvent);
    auto& wiring = root.AddComponent<stacks::StationWiring>();
    Ref<economy::CrewHRController> ref(&hr);
    wiring.subscriptions += signals->GetSignalChannel(core::ChannelNames::BattleStartedEvent).Register([ref] {
        if (ref) ref->OnBattleStart();
    });
    wiring.subscriptions += signals->GetSignalChannel(core::ChannelNames::BattleEndEvent).Register([ref] {
        if (ref) ref->OnBattleEnd();
    });
}

// ---- Candidate boat ----

// A cream badge with a coin and the price still to pay, over the boat.
economy::OrderItemView& BuildPriceBadge(GameObject& boat) {
    Canvas& canvas = ui::MakeWorldCanvas(boat, "Price", {150, 84}, 0.012f, true);
    canvas.transform().SetLocalPosition({0, 2.3f, 0});
    Image& plate = ui::MakePanel(canvas.gameObject(), "Plate", Rgb(252, 248, 236, 0.95f), {0.5f, 0.5f},
                                 {0, 0}, {150, 84}, 26);
    plate.raycastTarget = false;
    Image& icon = ui::MakePanel(plate.gameObject(), "Icon", {1, 1, 1, 1}, {0.0f, 0.5f}, {8, 0}, {64, 64}, 0);
    icon.raycastTarget = false;
    Text& amount =
        ui::MakeText(plate.gameObject(), "Amount", "0", 50, {1.0f, 0.5f}, {-8, 0}, {78, 70}, Rgb(60, 44, 20));
    amount.bold = true;
    amount.wrap = false;
    Image& done =
        ui::MakePanel(plate.gameObject(), "Done", {1, 1, 1, 1}, {1.0f, 0.5f}, {-10, 0}, {60, 60}, 0);
    done.sprite = "economy/orderDone";
    done.raycastTarget = false;
    done.gameObject().SetActive(false);
    auto& view = canvas.gameObject().AddComponent<economy::OrderItemView>();
    view.amountText = &amount;
    view.iconImage = &icon;
    view.doneImage = &done.gameObject();
    canvas.gameObject().SetActive(false);  // the dock shows the head boat's (QueueHeadBadges)
    return view;
}

// A rowing boat with a waiting sailor standing in it and room in the stern for the paid coins.
void BuildCrewHRItem(GameObject& root) {
    root.AddComponent<stacks::StackItem>().data->type = core::ItemTypes::CrewHRItem;
    GameObject& hull = AddPivot(root, "Hull", {0, -0.5f, 0});
    AddPart(hull, Shape::Box, Rgb(150, 96, 52), {1.0f, 0.36f, 2.0f}, {0, 0.18f, 0}, {}, "Side").castShadow =
        true;
    AddPart(hull, Shape::Box, Rgb(104, 66, 36), {0.86f, 0.04f, 1.84f}, {0, 0.37f, 0}, {}, "Floor");
    AddPart(hull, Shape::Cone, Rgb(150, 96, 52), {1.0f, 0.5f, 0.36f}, {0, 0.18f, 1.15f}, {90, 0, 0}, "Bow");
    AddPart(hull, Shape::Box, Rgb(236, 236, 228), {1.02f, 0.06f, 2.02f}, {0, 0.32f, 0}, {}, "Stripe");
    for (float x : {-0.62f, 0.62f})
        AddPart(hull, Shape::Box, Rgb(196, 160, 110), {0.7f, 0.04f, 0.1f}, {x, 0.36f, 0.1f},
                {0, 0, x < 0 ? 16.f : -16.f}, "Oar");

    GameObject& dummy = AddPivot(hull, "CrewDummy", {0, 0.39f, 0.35f});
    dummy.transform().SetLocalScale(glm::vec3(0.9f));
    BuildSailorModel(dummy, CrewLook());

    GameObject& stern = AddPivot(hull, "Coins", {0, 0.4f, -0.6f});
    auto& coins = stern.AddComponent<stacks::StackController>();
    coins.Configure("goldPayment");
    coins.itemLimit = IntRef::Constant(std::numeric_limits<int>::max() / 2);
    coins.stackPoint = &AddPivot(stern, "CoinsPoint", {-0.25f, 0, -0.2f});

    auto& candidate = root.AddComponent<economy::CrewHRItem>();
    candidate.goldStack = &coins;
    candidate.itemView = &BuildPriceBadge(root);
    candidate.crewDummy = &dummy;
}

// ---- Hired crew member ----

void BuildCrewDeathPuff(GameObject& root) {
    auto& puff = root.AddComponent<ParticleSystem>();
    puff.playOnAwake = false;
    puff.duration = 0.4f;
    puff.AddBurst(0.0f, 30);
    puff.startLifetime = {0.5f, 0.9f};
    puff.startSpeed = {1.2f, 2.4f};
    puff.startSize = {0.2f, 0.35f};
    puff.startColor = Rgb(236, 236, 236);
    puff.startColorAlt = Rgb(180, 190, 200);
    puff.spreadDegrees = 180.0f;
    puff.drag = 2.0f;
    puff.endSize = 1.6f;
    puff.destroyWhenDone = true;
}

stacks::StackController& AddCrewBag(GameObject& root, const characters::CharacterSettings& s,
                                    SignalRegistry* signals) {
    GameObject& bagObject = AddPivot(root, "Bag", {0.0f, 0.78f * kCrewModelScale, -0.42f * kCrewModelScale});
    GameObject& point = AddPivot(bagObject, "BagPoint", {-0.225f, 0.0f, 0.0f});
    auto& bag = bagObject.AddComponent<stacks::StackController>();
    bag.Configure("crewBag");
    bag.stackPoint = &point;
    auto& upgrade = root.AddComponent<characters::BagSizeUpgrade>();
    upgrade.Attach(
        bag, signals ? &signals->GetSharedInt(core::SharedValueNames::CrewStackSizeUpgradeIndex) : nullptr,
        s.crewBagExtraPerLevel);
    // No "MAX" sign over a hired hand: a full bag on a bot needs nothing from the player, and a
    // crowd of them hid the deck late in the game.
    return bag;
}

void BuildBotCrew(GameObject& root, const SceneWiring* scene) {
    Engine& engine = root.engine();
    Content* content = engine.services().content;
    SignalRegistry* signals = engine.services().signals;
    const economy::CrewSettings s = economy::CrewSettings::Read(content);
    const characters::CharacterSettings bags = characters::CharacterSettings::Read(content);
    const battle::CombatSettings combat = battle::CombatSettings::Read(content, "crew");
    root.tag = "Player";

    const SailorBody sailor = BuildSailorBody(
        root, {CrewLook(), kCrewModelScale, s.drag, s.mass, s.radius, s.movementSpeed, s.rotateSpeed});
    characters::CrewController& crew = *sailor.crew;
    crew.bagStack = &AddCrewBag(root, bags, signals);

    auto& stats = root.AddComponent<battle::FighterStats>();
    for (SharedInt* value : {&stats.health, &stats.healthPool}) {
        value->SetInitialValue(combat.baseHealth);
        value->Reset();
    }
    CombatBody fighter = ArmSailor(root, sailor, combat, combat.baseHealth, stats.health, stats);

    // Only in battle does the crew member stand out as a target.
    GameObject& battleCollider = AddPivot(root, "BattleCollider");
    battleCollider.tag = "Player";
    battleCollider.AddComponent<SphereCollider>(s.radius + 0.15f).isTrigger = true;
    battleCollider.SetActive(false);

    auto& bot = root.AddComponent<economy::BotCrewController>();
    bot.crew = &crew;
    bot.attackController = fighter.attack;
    bot.battleCollider = &battleCollider;
    bot.particleSpawnPoint = &AddPivot(root, "ParticleSpawnPoint", {0, 0.8f, 0});
    bot.deathEffect = CrewTemplateNames::CrewDeathPuff;
    if (scene) {
        bot.trashBin = scene->trashBin;
        bot.dataManager = scene->World();
        bot.enemyCrew = [flow = scene->battleFlow]() -> const core::EnemyCrewSource* {
            return flow ? flow->enemyRaft() : nullptr;
        };
    }
    fighter.death->Wire([ref = Ref<economy::BotCrewController>(&bot)](GameObject*) {
        if (ref) ref->OnDeath();
    });
}

}  // namespace

void RegisterCrewTemplates(Resources& resources, std::shared_ptr<const SceneWiring> wiring) {
    resources.RegisterSprite({CrewTemplateNames::GoldIcon, "icon:coin", Rgb(255, 200, 40), ""});
    resources.RegisterTemplate(CrewTemplateNames::CrewHR,
                               [wiring](GameObject& root) { BuildCrewHR(root, wiring.get()); });
    resources.RegisterTemplate(CrewTemplateNames::CrewHRItem, BuildCrewHRItem);
    resources.RegisterTemplate(CrewTemplateNames::BotCrew,
                               [wiring](GameObject& root) { BuildBotCrew(root, wiring.get()); });
    resources.RegisterTemplate(CrewTemplateNames::CrewDeathPuff, BuildCrewDeathPuff);
}

}  // namespace driftwood::scenes
