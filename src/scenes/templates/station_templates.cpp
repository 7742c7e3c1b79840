// Station templates: trash bin, max sign, ground gold pile and the gold counter.
#include "scenes/templates/station_templates.hpp"

#include <cmath>

#include "core/channel_names.hpp"
#include "core/shared_value_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"
#include "stacks/calculate_max_sign_position.hpp"
#include "stacks/free_stack_controller.hpp"
#include "stacks/gold_view.hpp"
#include "stacks/item_receiver.hpp"
#include "stacks/item_visibility_controller.hpp"
#include "stacks/max_sign.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_settings.hpp"
#include "stacks/station_wiring.hpp"
#include "stacks/trash_bin_controller.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// A ribbed metal dustbin with its lid propped half open on a hinge at the back, so its dark mouth
// shows from above and the lid reads as a lid, not as something floating over it.
void BuildBinModel(GameObject& model) {
    const glm::vec4 metal = Rgb(128, 142, 154), dark = Rgb(84, 96, 108);
    MeshRenderer& body =
        AddPart(model, Shape::Cylinder, metal, {0.86f, 0.9f, 0.86f}, {0, 0.45f, 0}, {}, "Body");
    body.castShadow = true;
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(22.5f + 45.0f * static_cast<float>(i));
        AddPart(model, Shape::Box, dark, {0.07f, 0.8f, 0.05f},
                {0.43f * std::sin(a), 0.45f, 0.43f * std::cos(a)}, {0, glm::degrees(a), 0}, "Rib");
    }
    AddPart(model, Shape::Cylinder, dark, {0.96f, 0.08f, 0.96f}, {0, 0.92f, 0}, {}, "Rim");
    AddPart(model, Shape::Cylinder, Rgb(24, 28, 32), {0.8f, 0.02f, 0.8f}, {0, 0.955f, 0}, {}, "Mouth");
    GameObject& hinge = AddPivot(model, "LidHinge", {0, 0.97f, 0.46f}, {38, 0, 0});
    AddPart(hinge, Shape::Cylinder, Rgb(150, 164, 176), {0.98f, 0.06f, 0.98f}, {0, 0.03f, -0.48f}, {}, "Lid");
    AddPart(hinge, Shape::Box, dark, {0.34f, 0.08f, 0.08f}, {0, 0.1f, -0.48f}, {}, "Handle");
}

// A round yellow disc with a dark red "!", facing the camera, bobbing over the bin.
GameObject& BuildWarningSign(GameObject& parent) {
    Canvas& canvas = ui::MakeWorldCanvas(parent, "WarningSign", {90, 90}, 0.01f, true);
    GameObject& sign = canvas.gameObject();
    sign.transform().SetLocalPosition({0, 0.6f, 0});
    Image& disc = ui::MakePanel(sign, "Disc", Rgb(255, 200, 40), {0.5f, 0.5f}, {0, 0}, {90, 90}, 45.0f);
    disc.sprite = StationSpriteNames::WarningDisc;
    Text& mark = ui::MakeText(sign, "Mark", "!", 86, {0.5f, 0.5f}, {0, 0}, {90, 90}, Rgb(150, 24, 20));
    mark.bold = true;
    return sign;
}

void BuildTrashBin(GameObject& root) {
    Engine& engine = root.engine();
    const stacks::StationSettings s = stacks::StationSettings::Read(engine.services().content);
    SignalRegistry* signals = engine.services().signals;

    GameObject& model = AddPivot(root, "model");
    BuildBinModel(model);
    root.AddComponent<SphereCollider>(s.trashVolumeRadius, true);

    // What the bin receives flies into its mouth and is gone on landing.
    GameObject& mouth = AddPivot(root, "Mouth", {0, 0.9f, 0});
    auto& stack = mouth.AddComponent<stacks::StackController>();
    stack.Configure("itemReceiver");
    auto& receiver = root.AddComponent<stacks::ItemReceiver>();
    receiver.stack = &stack;
    receiver.receiveInterval = s.receiveInterval;
    auto& visibility = root.AddComponent<stacks::ItemVisibilityController>();

    GameObject& anchor = AddPivot(root, "WarningAnchor", {0, 1.4f, 0});
    GameObject& sign = BuildWarningSign(anchor);
    sign.SetActive(false);

    auto& bin = root.AddComponent<stacks::TrashBinController>();
    bin.warningSignImage = &sign;
    bin.model = &model;
    bin.maxScale = s.trashMaxScale;
    bin.animationDuration = s.trashAnimationDuration;
    if (signals) bin.cantSellEvent = &signals->GetSignalChannel(core::ChannelNames::CantSellEvent);

    auto& wiring = root.AddComponent<stacks::StationWiring>();
    Ref<stacks::StackController> stackRef(&stack);
    Ref<stacks::ItemVisibilityController> visibilityRef(&visibility);
    Ref<stacks::TrashBinController> binRef(&bin);
    wiring.subscriptions +=
        stack.onAddItem.Connect([stackRef, visibilityRef, binRef](stacks::StackItem& item) {
            // Out of the stack first, so the bin never fills up.
            if (stackRef) stackRef->RemoveItem(item);
            if (visibilityRef) visibilityRef->KillItem(item);
            if (binRef) {
                binRef->PlayTrashingAnimation();
                binRef->DisableWarningSign();
            }
        });
}

// A holder that stays active (it does the checking) with the sign itself as its child.
void BuildMaxSign(GameObject& root) {
    // A small amber tag (full, not an error): its letters 22 px and more at the farming camera.
    Canvas& canvas = ui::MakeWorldCanvas(root, "Sign", {96, 44}, 0.015f, true);
    GameObject& sign = canvas.gameObject();
    ui::MakePanel(sign, "Plate", Rgb(230, 140, 24), {0.5f, 0.5f}, {0, 0}, {96, 44}, 14.0f);
    Text& label = ui::MakeText(sign, "Label", "MAX", 36, {0.5f, 0.5f}, {0, 0}, {96, 44});
    label.bold = true;
    label.effect = TextEffect::Outline;
    sign.SetActive(false);

    auto& max = root.AddComponent<stacks::MaxSign>();
    max.signObject = &sign;
    auto& lift = root.AddComponent<stacks::CalculateMaxSignPosition>();
    lift.target = &sign;
}

// The coins lying on the deck: anyone tagged "Player" with an owner picks them up.
void BuildGroundGold(GameObject& root) {
    const stacks::StationSettings s = stacks::StationSettings::Read(root.engine().services().content);
    root.AddComponent<SphereCollider>(s.groundGoldVolumeRadius, true);
    GameObject& point = AddPivot(root, "PilePoint", {-0.675f, 0.0f, -0.45f});
    auto& stack = root.AddComponent<stacks::StackController>();
    stack.Configure("groundGold");
    stack.stackPoint = &point;
    root.AddComponent<stacks::FreeStackController>().stack = &stack;
}

// The counter at the top of the screen: a coin and big numerals on a dark rounded plate.
void BuildGoldView(GameObject& root) {
    RectTransform& rect = RectTransform::Ensure(root);
    rect.Place({0.5f, 0.0f}, {0, 20}, {230, 84});
    ui::MakePanel(root, "Plate", {0.06f, 0.1f, 0.16f, 0.72f}, {0.5f, 0.5f}, {0, 0}, {230, 84}, 42.0f);
    Image& coin = ui::MakePanel(root, "Coin", {1, 1, 1, 1}, {0.0f, 0.5f}, {10, 0}, {64, 64}, 0.0f);
    coin.sprite = StationSpriteNames::Coin;
    coin.raycastTarget = false;
    Text& amount = ui::MakeText(root, "Amount", "0", 52, {0.0f, 0.5f}, {84, 0}, {136, 70});
    amount.bold = true;
    amount.wrap = false;
    amount.horizontalAlign = HorizontalAlign::Left;
    amount.effect = TextEffect::Outline;

    auto& view = root.AddComponent<stacks::GoldView>();
    view.text = &amount;
    if (SignalRegistry* signals = root.engine().services().signals)
        view.goldValues = &signals->GetSharedInt(core::SharedValueNames::PlayerGoldAmount);
}

}  // namespace

void RegisterStationTemplates(Resources& resources) {
    resources.RegisterSprite({StationSpriteNames::Coin, "icon:coin", Rgb(255, 200, 40), ""});
    resources.RegisterSprite({StationSpriteNames::WarningDisc, "circle", {1, 1, 1, 1}, ""});
    resources.RegisterTemplate(StationTemplateNames::TrashBin, BuildTrashBin);
    resources.RegisterTemplate(StationTemplateNames::MaxSign, BuildMaxSign);
    resources.RegisterTemplate(StationTemplateNames::GroundGold, BuildGroundGold);
    resources.RegisterTemplate(StationTemplateNames::GoldView, BuildGoldView);
}

}  // namespace driftwood::scenes
