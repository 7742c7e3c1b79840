// Unlock point templates. The camera looks along +z from above and behind, so the marker's canvas
// tilts up toward it and the paid coins pile at the back of the square, where they never hide
// the numerals.
#include "scenes/templates/unlock_point_templates.hpp"

#include "core/channel_names.hpp"
#include "economy/rewarded_panel.hpp"
#include "economy/unlock_point.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/content/content.hpp"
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
#include "scenes/raft/focus_shot_aim.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_settings.hpp"

namespace driftwood::scenes {

using namespace platform;
using economy::RewardedPanel;
using economy::UnlockPoint;

namespace {

// Every read and every error below names this file, so a reported problem points at the content
// that was read.
constexpr const char* kFile = "unlock";

const glm::vec4 kGold = Rgb(255, 200, 40);
const glm::vec4 kBorder = Rgb(250, 244, 226);
const glm::vec4 kFace = Rgb(38, 70, 98);
// Shared by both badge plates and by the tint of the Ad sprite; the sprite's ground blends into
// the plate only while the two colours are the same.
const glm::vec4 kAdRed = Rgb(232, 72, 60);
const glm::vec4 kGaugeBack = Rgb(14, 28, 44, 0.85f);
const glm::vec4 kGaugeFill = Rgb(120, 214, 88);

// Marker side at rest, in metres: the pivot rests at scale 1.4, so its parts are sized down by it.
constexpr float kMarkerSide = 2.0f;
// Canvas units of the overlay; 0.01 m each.
constexpr glm::vec2 kOverlaySize{180.0f, 170.0f};

// Looks the name up first and registers only when nothing is found, so a sprite put there earlier
// stays as it is. The sprite is taken by value, and its name is read before it is moved.
void RegisterSpriteOnce(Resources& resources, Sprite sprite) {
    if (!resources.LoadSprite(sprite.name)) resources.RegisterSprite(std::move(sprite));
}

// ---- UnlockPoint ----

void BuildPrice(GameObject& overlay, UnlockPoint& point) {
    // Has the same anchor, offset and size as the rewarded badge, so either fills the same place
    // on the overlay. Its height of 124 out of 170 leaves 46 units for the gauge, which needs 28
    // plus its offset of 10.
    RectTransform& price = ui::MakeRect(overlay, "Price", {0.5f, 0.0f}, {0, 0}, {kOverlaySize.x, 124});
    Image& coin = ui::MakePanel(price.gameObject(), "Coin", {1, 1, 1, 1}, {0.5f, 0.0f}, {0, 4}, {46, 46}, 0);
    coin.sprite = UnlockPointSpriteNames::Coin;
    coin.raycastTarget = false;
    Text& amount =
        ui::MakeText(price.gameObject(), "Amount", "0", 90, {0.5f, 0.0f}, {0, 44}, {kOverlaySize.x, 84});
    amount.bold = true;
    // A long price stays on one line instead of breaking inside the 180 units.
    amount.wrap = false;
    amount.effect = TextEffect::Outline;
    amount.effectDistance = 4;
    // The group goes to the point, not just the numerals, so the coin and the amount can be
    // switched together.
    point.textParent = &price.gameObject();
    point.resourcesText = &amount;
}

// Builds the other face of the marker. The icon gets no sprite here; the point receives it as
// itemImage, along with the whole group as rewardedObject.
void BuildRewardedBadge(GameObject& overlay, UnlockPoint& point) {
    RectTransform& badge = ui::MakeRect(overlay, "Rewarded", {0.5f, 0.0f}, {0, 0}, {kOverlaySize.x, 124});
    Image& icon =
        ui::MakePanel(badge.gameObject(), "Item", {1, 1, 1, 1}, {0.5f, 0.0f}, {0, 14}, {104, 104}, 0);
    icon.raycastTarget = false;
    // A picture that is not square keeps its proportions inside the 104 by 104 frame.
    icon.preserveAspect = true;
    // The badge sits on the icon's corner, like a sticker.
    Image& ad = ui::MakePanel(badge.gameObject(), "AdBadge", kAdRed, {0.5f, 0.0f}, {54, 0}, {60, 60}, 14);
    ad.raycastTarget = false;
    Image& play = ui::MakePanel(ad.gameObject(), "Play", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {40, 40}, 0);
    play.sprite = UnlockPointSpriteNames::Ad;
    play.raycastTarget = false;
    point.rewardedObject = &badge.gameObject();
    point.itemImage = &icon;
}

// The fill is 142 by 20 inside a back of 150 by 28, which leaves an even rim of 4 units on each
// side. Change both sizes together to keep it.
void BuildGauge(GameObject& overlay, UnlockPoint& point) {
    Image& back = ui::MakePanel(overlay, "Gauge", kGaugeBack, {0.5f, 1.0f}, {0, -10}, {150, 28}, 14);
    back.raycastTarget = false;
    Image& fill = ui::MakePanel(back.gameObject(), "Fill", kGaugeFill, {0.5f, 0.5f}, {0, 0}, {142, 20}, 10);
    fill.raycastTarget = false;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = 0;
    // A new marker starts with an empty gauge; afterwards the point drives the fill through
    // fillImage.
    fill.SetFillAmount(0.0f);
    point.fillImage = &fill;
}

// Builds one marker: ground square, overlay, coin pile and focus shot first, then the UnlockPoint
// that is handed pointers to them. It works without content, signals or a scene; what would come
// from a missing one keeps its default.
void BuildUnlockPoint(GameObject& root, const SceneWiring* scene) {
    Engine& engine = root.engine();
    Content* content = engine.services().content;
    SignalRegistry* signals = engine.services().signals;
    const UnlockPointSettings s = UnlockPointSettings::Read(content);

    // The collider sits on the root, not on the scaled Background, so its side stays 2 m while the
    // drawn square grows.
    root.AddComponent<BoxCollider>(glm::vec3(kMarkerSide, 1.0f, kMarkerSide), true);

    // The square: a light border round a deep-sea face, flat on the deck.
    GameObject& background = AddPivot(root, "Background", {0, 0.01f, 0});
    background.transform().SetLocalScale(glm::vec3(UnlockPoint::kRestScale));
    // Undoes the rest scale: 2.0 / 1.4 is about 1.43, which the pivot's scale turns back into 2 m.
    // At the built-in target scale of 1.6 the square is drawn about 2.29 m wide.
    const float side = kMarkerSide / UnlockPoint::kRestScale;
    AddPart(background, Shape::Box, kBorder, {side, 0.012f, side}, {0, 0.006f, 0}, {}, "Border");
    // Both slabs start at height 0, but the face ends at 0.016 and the border at 0.012, so the
    // face shows on top and their upper surfaces never coincide. At rest the face is 1.72 m wide,
    // leaving 0.14 m of border on each side.
    AddPart(background, Shape::Box, kFace, {side * 0.86f, 0.016f, side * 0.86f}, {0, 0.008f, 0}, {}, "Face");
    // One stud per corner, turned 45 degrees. The offset of 0.38 of the side puts the centres 0.76
    // m from the middle at rest, and their tops at 0.02 stand just above the face.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            AddPart(background, Shape::Box, kGold, {0.12f, 0.02f, 0.12f},
                    {x * side * 0.38f, 0.01f, z * side * 0.38f}, {0, 45, 0}, "Stud");

    // The overlay leans back from the deck toward the camera, its near edge on the marker.
    Canvas& overlay = ui::MakeWorldCanvas(root, "Canvas", kOverlaySize, 0.01f, false);
    // At 0.01 m per unit the overlay is 1.8 by 1.7 m, a little narrower than the 2 m marker.
    overlay.transform().SetLocalPosition({0, 0.3f, -0.15f});
    overlay.transform().SetLocalEulerDegrees({62, 0, 0});

    // Paid coins pile at the back of the square.
    GameObject& pileHolder = AddPivot(root, "Stack", {0, 0.03f, 0.62f});
    auto& pile = pileHolder.AddComponent<stacks::StackController>();
    // Read once and used twice: to configure the pile and to work out where its first coin goes.
    const stacks::StackSettings coins = stacks::StackSettings::Read(content, "goldPayment");
    pile.Configure(coins);
    // Moves the start back by half the grid's extent, so that a grid growing toward +x and +z is
    // centred on the holder. groundSize.y counts along x and groundSize.x along z: 3 places spaced
    // 0.4 m apart start at -0.4, a single place at 0.
    pile.stackPoint = &AddPivot(pileHolder, "StackPoint",
                                {-0.5f * (coins.groundSize.y - 1.0f) * coins.space.x, 0.0f,
                                 -0.5f * (coins.groundSize.x - 1.0f) * coins.space.z});

    // On in the template: every new gold point takes the view for a moment. The shot comes
    // closer level with the point but stays on the raft's centre line, so both rails stay in view.
    GameObject& aim = AddPivot(root, "FocusAim");
    aim.AddComponent<FocusShotAim>().target = &root;
    GameObject& shot = AddPivot(root, "FocusCamera");
    auto& camera = shot.AddComponent<VirtualCamera>();
    camera.priority = 20;
    camera.follow = &aim;
    camera.lookAt = &aim;
    // The built-in offset puts the camera 9 m above and 7.5 m behind the aim, in keeping with the
    // view along +z.
    camera.followOffset = s.focusOffset;
    camera.blendSeconds = 0.5f;

    // The component must exist before the three overlay builders run, since each of them writes
    // its parts into it.
    auto& point = root.AddComponent<UnlockPoint>();
    BuildPrice(overlay.gameObject(), point);
    BuildRewardedBadge(overlay.gameObject(), point);
    BuildGauge(overlay.gameObject(), point);
    point.canvas = &overlay;
    point.stack = &pile;
    point.focusCamera = &camera;
    point.backgroundImages = {&background};
    // Without a scene the marker is still built, but has no offer panel or data manager from here.
    // The raw pointer is used only during the build.
    if (scene) {
        point.rewardedPanel = scene->rewardedPanel;
        point.dataManager = scene->World();
    }
    point.fillInterval = s.fillInterval;
    point.fillAmount = s.fillAmount;
    point.targetScale = s.targetScale;
    point.animationDuration = s.animationDuration;
    // This is the time for the whole price, not for one coin, so a dearer point pays faster per
    // coin.
    point.itemDeliveryDelay = FloatRef::Constant(s.itemDeliveryDelay);
    point.focusDuration = s.focusDuration;
    // Only the channels may follow this return. Anything else set below it would be skipped when
    // the engine has no signal registry.
    if (!signals) return;
    point.onUnlock = &signals->GetIntChannel(core::ChannelNames::UnlockEvent);
    point.ownerTriggerEvent = &signals->GetSignalChannel(core::ChannelNames::OwnerTriggerEvent);
    point.battleStartedEvent = &signals->GetSignalChannel(core::ChannelNames::BattleStartedEvent);
    point.battleEndEvent = &signals->GetSignalChannel(core::ChannelNames::BattleEndEvent);
}

// ---- Unlock sparkles ----

// Gold and white sparks rising over the new building, gone in a second.
void BuildUnlockParticle(GameObject& root) {
    // All 40 sparks start at time 0 and live between 0.7 and 1.2 seconds.
    auto& sparks = root.AddComponent<ParticleSystem>();
    sparks.duration = 0.6f;
    sparks.AddBurst(0.0f, 40);
    sparks.radius = 1.2f;
    sparks.startLifetime = {0.7f, 1.2f};
    sparks.startSpeed = {2.0f, 4.5f};
    sparks.startSize = {0.14f, 0.26f};
    sparks.startColor = Rgb(255, 214, 60);
    sparks.startColorAlt = {1.0f, 1.0f, 1.0f, 1.0f};
    sparks.spreadDegrees = 35.0f;
    sparks.gravity = 3.0f;
    sparks.drag = 0.8f;
    sparks.additive = true;
    // The object removes itself when finished, so whoever spawns it should not keep a plain
    // pointer to it.
    sparks.destroyWhenDone = true;
    // A seed of its own: a sparkle must not draw from the game's random numbers.
    sparks.seed = 0x5A17u;
}

// ---- UI/RewardedPanel ----

void BuildRewardedPanel(GameObject& root, const SceneWiring* scene) {
    // The helper supplies the canvas group, backdrop and plate. The backdrop is itself a button
    // and becomes the second way to close the offer.
    ui::ModalPanel modal = ui::MakeModalPanel(root, 40, {440, 540}, Rgb(24, 52, 78));
    CanvasGroup& group = *modal.group;
    Button& background = *modal.backdrop;
    Image& plate = *modal.plate;
    GameObject& p = plate.gameObject();
    // The caption starts empty and the icon below has no sprite; both are handed to the panel to
    // be filled for the offer at hand.
    Text& caption = ui::MakeText(p, "Caption", "", 40, {0.5f, 0.0f}, {0, 30}, {360, 56});
    caption.bold = true;
    caption.effect = TextEffect::Shadow;
    Image& halo = ui::MakePanel(p, "Halo", Rgb(252, 248, 236), {0.5f, 0.0f}, {0, 104}, {190, 190}, 95);
    halo.raycastTarget = false;
    Image& icon = ui::MakePanel(halo.gameObject(), "Icon", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {140, 140}, 0);
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    ui::MakeText(p, "Hint", "Watch a short video to build it for free", 26, {0.5f, 0.0f}, {0, 310}, {380, 70},
                 Rgb(214, 226, 238));

    // The button stands 20 units right of centre because its badge is set 28 units out past the
    // left edge.
    Button& watch = ui::MakeButton(p, "Watch", "WATCH", {0.5f, 1.0f}, {20, -34}, {280, 96}, Rgb(64, 170, 84));
    // The label is enlarged only if the button has one.
    if (Text* label = watch.GetComponentInChildren<Text>()) label->fontSize = 34;
    Image& badge = ui::MakePanel(watch.gameObject(), "AdBadge", kAdRed, {0.0f, 0.5f}, {-28, 0}, {72, 72}, 18);
    // The badge and its picture lie over the button, so they are taken out of hit testing to let a
    // press there reach it.
    badge.raycastTarget = false;
    Image& play = ui::MakePanel(badge.gameObject(), "Play", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {44, 44}, 0);
    play.sprite = UnlockPointSpriteNames::Ad;
    play.raycastTarget = false;

    // The label is left empty; the white cross drawn as a child takes its place.
    Button& close = ui::MakeButton(p, "Close", "", {1.0f, 0.0f}, {-10, 10}, {64, 64}, Rgb(190, 60, 52));
    ui::MakePanel(close.gameObject(), "Cross", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {44, 44}, 0).sprite =
        UnlockPointSpriteNames::Close;

    // Added last, when every widget it points to exists. Without a scene its facade is left unset.
    auto& panel = root.AddComponent<RewardedPanel>();
    panel.iconImage = &icon;
    panel.infoText = &caption;
    panel.closeButton = &close;
    panel.backgroundCloseButton = &background;
    panel.rewardedButton = &watch;
    panel.canvasGroup = &group;
    if (scene) panel.facade = scene->facade;
}

}  // namespace

// Fills the settings from content one field at a time. Without content, or when the file cannot be
// had, the built-in values are returned before any field is checked.
UnlockPointSettings UnlockPointSettings::Read(Content* content) {
    UnlockPointSettings s;
    if (!content || !content->RequireFile(kFile)) return s;
    // An untouched copy of the built-in values. Each fallback comes from here, because s is
    // overwritten along the way.
    const UnlockPointSettings d;
    // Reports a value that is not above 0 and returns the fallback: a fillInterval of 0 records an
    // error and becomes 0.02. The test is written so that a NaN fails it too.
    const auto positive = [&](const char* field, float value, float fallback) {
        if (value > 0.0f) return value;
        content->Error(kFile, std::string("unlockPoint.") + field, "must be above 0");
        return fallback;
    };
    s.itemDeliveryDelay =
        positive("itemDeliveryDelay",
                 content->Require<float>(kFile, "unlockPoint.itemDeliveryDelay", d.itemDeliveryDelay),
                 d.itemDeliveryDelay);
    s.fillInterval =
        positive("fillInterval", content->Require<float>(kFile, "unlockPoint.fillInterval", d.fillInterval),
                 d.fillInterval);
    s.fillAmount = positive(
        "fillAmount", content->Require<float>(kFile, "unlockPoint.fillAmount", d.fillAmount), d.fillAmount);
    // With the check above, this keeps the step above 0 and at most 1: 1 passes, 1.5 is reported
    // and becomes 0.05. At the built-in values a full gauge takes 20 steps of 0.02 seconds, or 0.4
    // seconds.
    if (s.fillAmount > 1.0f) {
        content->Error(kFile, "unlockPoint.fillAmount", "must be at most 1 (the whole gauge)");
        s.fillAmount = d.fillAmount;
    }
    s.targetScale = content->Require<glm::vec3>(kFile, "unlockPoint.targetScale", d.targetScale);
    s.animationDuration =
        content->Require<float>(kFile, "unlockPoint.animationDuration", d.animationDuration);
    // Zero is allowed here, unlike in the fields above, so this does not go through positive.
    if (s.animationDuration < 0.0f) {
        content->Error(kFile, "unlockPoint.animationDuration", "must be at least 0");
        s.animationDuration = d.animationDuration;
    }
    s.focusDuration = content->Require<float>(kFile, "unlockPoint.focusDuration", d.focusDuration);
    if (s.focusDuration < 0.0f) {
        content->Error(kFile, "unlockPoint.focusDuration", "must be at least 0");
        s.focusDuration = d.focusDuration;
    }
    // Negative parts are normal in an offset, as in the built-in -7.5 for z, so no range is
    // applied.
    s.focusOffset = content->Require<glm::vec3>(kFile, "unlockPoint.focusOffset", d.focusOffset);
    return s;
}

// Both lambdas hold their own share of the wiring, which keeps it alive as long as the templates
// exist. With no wiring they pass null, which both builders accept.
void RegisterUnlockPointTemplates(Resources& resources, std::shared_ptr<const SceneWiring> wiring) {
    resources.RegisterSprite({UnlockPointSpriteNames::Coin, "icon:coin", kGold, ""});
    // Red on the red badge, so only its white play triangle shows (a white one drew a white box).
    resources.RegisterSprite({UnlockPointSpriteNames::Ad, "icon:ad", kAdRed, ""});
    resources.RegisterSprite({UnlockPointSpriteNames::Close, "icon:close", {1, 1, 1, 1}, ""});
    // These three tints are repeated in the order icons below; change them in pairs so that a good
    // keeps its colour in the offer and on the marker.
    resources.RegisterSprite({UnlockPointSpriteNames::FishFactory, "icon:fish", Rgb(28, 158, 158), ""});
    resources.RegisterSprite({UnlockPointSpriteNames::WoodFactory, "icon:wood", Rgb(150, 96, 52), ""});
    resources.RegisterSprite({UnlockPointSpriteNames::MetalFactory, "icon:metal", Rgb(140, 156, 180), ""});
    // A rewarded point shows its good's order icon; the economy's own registration wins when present.
    RegisterSpriteOnce(resources, {"OrderIcons/Fish", "icon:fish", Rgb(28, 158, 158), ""});
    // The check sees only what has been registered by the time this function runs.
    RegisterSpriteOnce(resources, {"OrderIcons/Wood", "icon:wood", Rgb(150, 96, 52), ""});
    RegisterSpriteOnce(resources, {"OrderIcons/Metal", "icon:metal", Rgb(140, 156, 180), ""});

    resources.RegisterTemplate(UnlockPointTemplateNames::UnlockPoint,
                               [wiring](GameObject& root) { BuildUnlockPoint(root, wiring.get()); });
    resources.RegisterTemplate(UnlockPointTemplateNames::RewardedPanel,
                               [wiring](GameObject& root) { BuildRewardedPanel(root, wiring.get()); });
    // The sparkles need nothing from the scene, so the builder is registered as it is.
    resources.RegisterTemplate(UnlockPointTemplateNames::UnlockParticle, BuildUnlockParticle);
}

}  // namespace driftwood::scenes
