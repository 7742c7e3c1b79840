// Combat templates and the fighter's combat body.
#include "scenes/templates/combat_templates.hpp"

#include "battle/combat/attack_controller.hpp"
#include "battle/combat/death_controller.hpp"
#include "battle/combat/health_bar_controller.hpp"
#include "battle/combat/health_controller.hpp"
#include "battle/crew_mesh_controller.hpp"
#include "characters/movement_controller.hpp"
#include "characters/position_constraint_with_lerp.hpp"
#include "core/channel_names.hpp"
#include "core/shared_value_names.hpp"
#include "platform/animation/animator.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/station_wiring.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// Canvas units of the bar; 0.01 m each, so the bar is about as wide as a sailor: bars of fighters
// side by side in a melee stay apart.
constexpr glm::vec2 kBarSize{76.0f, 16.0f};

// Makes one layer of the bar: a slider that drives its own "Fill" child. Taking 6 units off
// kBarSize gives 70 by 10, and centred on the bar that leaves 3 units of the outline showing on
// every side. BuildHealthBar calls this twice with the same geometry, so the two fills line up
// exactly.
Slider& AddFill(GameObject& parent, const char* name, glm::vec4 colour) {
    RectTransform& rect = ui::MakeRect(parent, name, {0.5f, 0.5f}, {0, 0}, kBarSize - glm::vec2(6.0f));
    // The slider stretches the fill over its share of the bar: no size of its own on top, or the
    // fill ran past the outline.
    RectTransform& fill = ui::MakeRect(rect.gameObject(), "Fill", {0.0f, 0.5f}, {0, 0}, {0, 0});
    Image& image = fill.gameObject().AddComponent<Image>();
    image.color = colour;
    // Half of the fill's height of 10, which rounds its ends fully; change it together with the
    // 6-unit inset.
    image.cornerRadius = 5;
    Slider& slider = rect.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    // The bar only displays a value, so the player must not be able to drag it.
    slider.interactable = false;
    // Starts full, and sets the value without telling listeners, as nothing has changed yet.
    slider.SetValueWithoutNotify(1.0f);
    return slider;
}

// The root carries the follow constraint and the controller, while all that is drawn hangs under
// the "Canvas" child. At 0.01 per unit the 76 by 16 canvas measures 0.76 by 0.16 in the world.
void BuildHealthBar(GameObject& root) {
    auto& follow = root.AddComponent<characters::PositionConstraintWithLerp>();
    follow.offset = {0.0f, 2.05f, 0.0f};
    follow.smoothFactor = 18.0f;
    Canvas& canvas = ui::MakeWorldCanvas(root, "Canvas", kBarSize, 0.01f, true);
    canvas.crowdLabel = true;
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    // Built fully transparent but still active; the controller gets this group below and has to
    // raise the alpha before the bar can be seen.
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    // A dark outline behind a pale trailing fill and the coloured front fill.
    ui::MakePanel(canvas.gameObject(), "Outline", {0.08f, 0.08f, 0.1f, 0.9f}, {0.5f, 0.5f}, {0, 0}, kBarSize,
                  8);
    // Outline, back and front are created in drawing order, so keep this sequence or the front
    // fill ends up covered.
    Slider& back = AddFill(canvas.gameObject(), "Back", {1.0f, 0.92f, 0.7f, 1.0f});
    Slider& front = AddFill(canvas.gameObject(), "Front", kCrewBarColour);

    auto& bar = root.AddComponent<battle::HealthBarController>();
    bar.frontSlider = &front;
    bar.backSlider = &back;
    bar.canvasGroup = &group;
    bar.constraint = &follow;
    // Without a signal registry the bar is still built, but its battle flag and both battle events
    // stay unset.
    if (SignalRegistry* signals = root.engine().services().signals) {
        bar.isBattleMode = &signals->GetSharedBool(core::SharedValueNames::IsBattleMode);
        bar.battleStartedEvent = &signals->GetSignalChannel(core::ChannelNames::BattleStartedEvent);
        bar.battleEndEvent = &signals->GetSignalChannel(core::ChannelNames::BattleEndEvent);
    }
}

// A single burst of 14 sparks at time zero. The lift of 0.9 is written to the root's own local
// position, so code that sets that position after the build replaces the lift instead of adding to
// it.
void BuildHitSpark(GameObject& root) {
    root.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    auto& sparks = root.AddComponent<ParticleSystem>();
    sparks.duration = 0.3f;
    sparks.AddBurst(0.0f, 14);
    sparks.startLifetime = {0.25f, 0.4f};
    sparks.startSpeed = {2.0f, 3.5f};
    sparks.startSize = {0.08f, 0.14f};
    sparks.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    sparks.startColorAlt = {1.0f, 0.85f, 0.35f, 1.0f};
    sparks.spreadDegrees = 180.0f;
    sparks.drag = 3.0f;
    sparks.additive = true;
    // Each hit can spawn a fresh instance without anyone keeping track of it, since the spark
    // removes itself.
    sparks.destroyWhenDone = true;
}

// A red arrow that hovers over the target, pointing down, with a ring on the deck.
void BuildTargetPointer(GameObject& root) {
    // The arrow and ring share this child so that one switch shows or hides both. It starts off
    // while the root stays active, so users must activate "Pointer", not the root.
    GameObject& pointer = AddPivot(root, "Pointer");
    AddPart(pointer, Shape::Cone, Rgb(235, 60, 50), {0.3f, 0.4f, 0.3f}, {0, 2.6f, 0}, {180, 0, 0}, "Arrow");
    AddPart(pointer, Shape::Cylinder, Rgb(235, 60, 50, 0.7f), {1.1f, 0.02f, 1.1f}, {0, 0.03f, 0}, {}, "Ring");
    pointer.SetActive(false);
}

}  // namespace

// Health, death, attack and flash are all bound to the same `health` value, so a change made
// through one is seen by the others without calls between them. Settings such as the delays go in
// as constants. BuildBotCrew sets health and pool to their base value before it gets here.
CombatBody AddCombatBody(GameObject& root, const battle::CombatSettings& settings, SharedInt& health,
                         SharedInt& healthPool, SharedInt& damage, Animator* animator,
                         characters::MovementController* movement) {
    CombatBody body;
    body.health = &root.AddComponent<battle::HealthController>();
    body.health->health = IntRef::Of(health);
    body.health->healthPool = IntRef::Of(healthPool);
    body.health->recoverDelay = IntRef::Constant(settings.recoverDelay);

    body.death = &root.AddComponent<battle::DeathController>();
    body.death->animator = animator;
    body.death->health = IntRef::Of(health);

    body.attack = &root.AddComponent<battle::AttackController>();
    body.attack->targetTag = settings.targetTag;
    body.attack->attackDetectionRange = FloatRef::Constant(settings.attackDetectionRange);
    body.attack->attackDelay = FloatRef::Constant(settings.attackDelay);
    body.attack->attackRecoverDelay = FloatRef::Constant(settings.attackRecoverDelay);
    body.attack->animationController = animator;
    body.attack->movementController = movement;
    body.attack->damage = IntRef::Of(damage);
    body.attack->health = IntRef::Of(health);
    // A template name, not an object: it matches the key under which RegisterCombatTemplates
    // registers BuildHitSpark.
    body.attack->hitParticle = CombatTemplateNames::HitSpark;
    if (SignalRegistry* signals = root.engine().services().signals)
        body.attack->hitEvent = &signals->Get<battle::ObjectChannel>(core::ChannelNames::HitEvent);
    // The callback holds a Ref and tests it, because the attack component may be gone by the time
    // death is announced.
    body.death->Wire([attack = Ref<battle::AttackController>(body.attack)](GameObject*) {
        if (attack) attack->OnDeath();
    });

    // Every fighter flashes white when hit, ours as well as theirs.
    auto& flash = root.AddComponent<battle::CrewMeshController>();
    flash.health = IntRef::Of(health);
    if (SignalRegistry* signals = root.engine().services().signals) {
        Ref<battle::CrewMeshController> ref(&flash);
        auto* wiring = root.GetComponent<stacks::StationWiring>();
        // Reuses wiring the root may already have, and the += below adds to its subscriptions
        // instead of replacing them.
        if (!wiring) wiring = &root.AddComponent<stacks::StationWiring>();
        wiring->subscriptions +=
            signals->GetSignalChannel(core::ChannelNames::BattleStartedEvent).Register([ref] {
                if (ref) ref->OnBattleStart();
            });
    }
    return body;
}

// Registers the builders under the names other code instantiates them by, so it has to run before
// the first fighter needs a bar, spark or pointer. The builders capture nothing and take what they
// need from the root's engine, unlike the crew templates, which carry scene wiring.
void RegisterCombatTemplates(Resources& resources) {
    resources.RegisterTemplate(CombatTemplateNames::HealthBar, BuildHealthBar);
    resources.RegisterTemplate(CombatTemplateNames::HitSpark, BuildHitSpark);
    resources.RegisterTemplate(CombatTemplateNames::TargetPointer, BuildTargetPointer);
}

}  // namespace driftwood::scenes
