// HUD layout for the raft (540×960 reference, y down).
#include "scenes/raft/raft_hud.hpp"

#include "core/channel_names.hpp"
#include "game/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/floating_joystick.hpp"
#include "platform/ui/handed_layout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ads_info_view.hpp"
#include "publisher/joystick_ads_trigger.hpp"
#include "publisher/vk_manager.hpp"
#include "scenes/raft/save_status_view.hpp"
#include "scenes/ui/ui_factory.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

publisher::AdsInfoView& BuildAdsInfoView(GameObject& canvas, publisher::VKManager* facade) {
    // Countdown card under the gold count; hidden until a countdown starts.
    Image& card =
        ui::MakePanel(canvas, "AdsInfoView", {0.07f, 0.1f, 0.18f, 0.88f}, {0.5f, 0.0f}, {0, 150}, {320, 96});
    Text& text =
        ui::MakeText(card.gameObject(), "RemainingTime", "ADS IN 5", 30, {0.5f, 0.0f}, {0, 10}, {300, 44});
    text.bold = true;
    RectTransform& sliderRect =
        ui::MakeRect(card.gameObject(), "Progress", {0.5f, 1.0f}, {0, -16}, {280, 18});
    Image& back = sliderRect.gameObject().AddComponent<Image>();
    back.color = {1, 1, 1, 0.2f};
    back.cornerRadius = 9;
    // The slider stretches the fill between its anchors: no size of its own, or it would stick out.
    RectTransform& fill = ui::MakeRect(sliderRect.gameObject(), "Fill", {0.0f, 0.5f}, {0, 0}, {0, 0});
    Image& fillImage = fill.gameObject().AddComponent<Image>();
    fillImage.color = {1.0f, 0.8f, 0.2f, 1.0f};
    fillImage.cornerRadius = 9;
    Slider& slider = sliderRect.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.interactable = false;

    // The loading page covers the whole screen and blocks touches while it shows.
    Image& page = ui::MakePanel(canvas, "LoadingPage", {0.04f, 0.07f, 0.12f, 0.92f}, {0.5f, 0.5f}, {0, 0},
                                {540, 960}, 0);
    page.rectTransform().Stretch();
    ui::MakeText(page.gameObject(), "Loading", "Loading...", 36, {0.5f, 0.5f}, {0, 0}, {400, 60});
    CanvasGroup& pageGroup = page.gameObject().AddComponent<CanvasGroup>();
    pageGroup.alpha = 0.0f;
    pageGroup.blocksRaycasts = false;

    publisher::AdsInfoView& view = card.gameObject().AddComponent<publisher::AdsInfoView>();
    view.slider = &slider;
    view.remainingTimeText = &text;
    view.loadingPage = &pageGroup;
    view.facade = facade;
    return view;
}

// Red banner under the top buttons, shown only while saves fail; taps go through it.
void BuildSaveStatusView(GameObject& canvas) {
    // Placed below the countdown card, which runs from y = 150 to 246, so the two can show at
    // once: the banner takes 260 to 370.
    Image& card = ui::MakePanel(canvas, "SaveStatusView", {0.55f, 0.08f, 0.08f, 0.92f}, {0.5f, 0.0f},
                                {0, 260}, {500, 110});
    card.raycastTarget = false;
    Text& text = ui::MakeText(card.gameObject(), "Message", "", 24, {0.5f, 0.5f}, {0, 0}, {470, 100});
    text.raycastTarget = false;
    CanvasGroup& group = card.gameObject().AddComponent<CanvasGroup>();
    // Starts transparent because the message is still empty; otherwise a blank red card would show
    // from the start.
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    auto& view = card.gameObject().AddComponent<SaveStatusView>();
    view.messageText = &text;
    view.group = &group;
}

}  // namespace

RaftHud BuildRaftHud(Engine& engine, publisher::VKManager* facade, game::GameManager& root) {
    RaftHud hud;
    Canvas& canvas = ui::MakeScreenCanvas(engine, "Hud", 10);
    hud.canvas = &canvas.gameObject();

    // The joystick sits under every button so a touch on a button never steers.
    FloatingJoystick& joystick = canvas.gameObject().AddComponent<FloatingJoystick>();
    auto& trigger = canvas.gameObject().AddComponent<publisher::JoystickAdsTrigger>();
    if (auto* signals = engine.services().signals) {
        trigger.battleStartEvent = &signals->Get<SignalChannel>(core::ChannelNames::BattleStartedEvent);
        trigger.battleEndEvent = &signals->Get<SignalChannel>(core::ChannelNames::BattleEndEvent);
    }
    hud.joystick = &joystick;

    if (GameObject* gold = engine.Instantiate("GoldView", &canvas.transform())) {
        RectTransform::Ensure(*gold).Place({0.5f, 0.0f}, {0, 24}, {220, 84});
    }

    Button& settings = ui::MakeButton(canvas.gameObject(), "SettingsButton", "", {1.0f, 0.0f}, {-20, 24},
                                      {72, 72}, {0.1f, 0.16f, 0.26f, 0.85f});
    if (!engine.resources().LoadSprite("hud/gear"))
        engine.resources().RegisterSprite({"hud/gear", "icon:gear", {0.92f, 0.95f, 1.0f, 1.0f}, ""});
    Image& gear =
        ui::MakePanel(settings.gameObject(), "Gear", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {48, 48}, 0);
    gear.sprite = "hud/gear";
    gear.raycastTarget = false;
    settings.AddListener([manager = Ref<game::GameManager>(&root)] {
        if (manager) manager->ButtonSettings();
    });

    Button& lobby = ui::MakeButton(canvas.gameObject(), "LobbyButton", "1V1", {0.0f, 0.0f}, {20, 24},
                                   {96, 72}, {0.85f, 0.3f, 0.25f, 0.95f});
    // The HUD's one lettering: bold with a dark outline, as the gold count.
    if (Text* label = lobby.GetComponentInChildren<Text>()) {
        label->fontSize = 34;
        label->effect = TextEffect::Outline;
    }
    Engine* e = &engine;
    lobby.AddListener([e] {
        if (e->scenes().Has("login")) e->scenes().LoadSceneAsync("login");
    });

    // Either thumb: the corner buttons change sides with the player's choice.
    canvas.gameObject().AddComponent<HandedLayout>();
    hud.adsInfoView = &BuildAdsInfoView(canvas.gameObject(), facade);
    BuildSaveStatusView(canvas.gameObject());
    return hud;
}

}  // namespace driftwood::scenes
