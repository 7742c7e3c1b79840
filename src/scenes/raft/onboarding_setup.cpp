// Tutorial set-up for the raft scene: what an editor's scene file would hold for it.
#include "scenes/raft/onboarding_setup.hpp"

#include "core/channel_names.hpp"
#include "core/data_manager.hpp"
#include "economy/rewarded_panel.hpp"
#include "game/game_manager.hpp"
#include "onboarding/drag_to_move_screen.hpp"
#include "onboarding/onboarding_controller.hpp"
#include "onboarding/onboarding_settings.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/simulated_mediation_sdk.hpp"
#include "publisher/vk_manager.hpp"
#include "scenes/scene_wiring.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

constexpr const char* kRingSprite = "onboarding/ring";
const glm::vec4 kHandWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kHandShadow{0.05f, 0.1f, 0.16f, 0.45f};

Image& HandPart(GameObject& parent, const char* name, glm::vec4 colour, glm::vec2 at, glm::vec2 size,
                float radius, float degrees = 0.0f) {
    Image& part = ui::MakePanel(parent, name, colour, {0.5f, 0.5f}, at, size, radius);
    part.raycastTarget = false;
    if (degrees != 0.0f) part.transform().SetLocalEulerDegrees({0, 0, degrees});
    return part;
}

// A pointing hand from rounded shapes: a shadow copy under a white palm, thumb and raised finger,
// and a touch ring at the fingertip.
GameObject& BuildHand(GameObject& canvas) {
    RectTransform& hand = ui::MakeRect(canvas, "Hand", {0.5f, 0.0f}, {0, 626}, {140, 170});
    GameObject& h = hand.gameObject();
    Image& ring = HandPart(h, "Touch", {1.0f, 0.86f, 0.3f, 0.9f}, {-6, -64}, {64, 64}, 0);
    ring.sprite = kRingSprite;
    for (const auto& [colour, offset] :
         {std::pair{kHandShadow, glm::vec2(5, 5)}, std::pair{kHandWhite, glm::vec2(0)}}) {
        HandPart(h, "Finger", colour, glm::vec2(-6, -30) + offset, {30, 84}, 15);
        HandPart(h, "Thumb", colour, glm::vec2(-36, 22) + offset, {26, 54}, 13, -35);
        HandPart(h, "Palm", colour, glm::vec2(8, 34) + offset, {74, 74}, 26);
        HandPart(h, "Knuckles", colour, glm::vec2(30, 6) + offset, {26, 52}, 13);
    }
    return h;
}

}  // namespace

onboarding::DragToMoveScreen& BuildDragToMoveScreen(Engine& engine, EventSystem* events,
                                                    publisher::VKManager* facade) {
    if (!engine.resources().LoadSprite(kRingSprite))
        engine.resources().RegisterSprite({kRingSprite, "ring", {1, 1, 1, 1}, ""});
    const onboarding::OnboardingSettings s = onboarding::OnboardingSettings::Read(engine.services().content);

    Canvas& canvas = ui::MakeScreenCanvas(engine, "DragToMove", 20);
    GameObject& root = canvas.gameObject();
    // Built asleep, so the screen wakes with its fields set.
    root.SetActive(false);
    auto& group = root.AddComponent<CanvasGroup>();

    // The swipe's path, faint, under the hand.
    Image& track =
        ui::MakePanel(root, "Track", {1.0f, 1.0f, 1.0f, 0.3f}, {0.5f, 0.0f}, {0, 640}, {300, 14}, 7);
    track.raycastTarget = false;
    Text& hint = ui::MakeText(root, "Hint", "DRAG TO MOVE", 44, {0.5f, 0.0f}, {0, 520}, {480, 64});
    hint.bold = true;
    hint.effect = TextEffect::Outline;
    hint.effectDistance = 3;

    auto& screen = root.AddComponent<onboarding::DragToMoveScreen>();
    screen.fadeDuration = s.dragHintFadeDuration;
    screen.canvasGroup = &group;
    screen.hand = &BuildHand(root);
    // Dismissed by the first touch of the deck, not the tap that answers the privacy question
    // (which comes first on a new device): the hint waits under that dialog until it is gone.
    screen.eventSystem = events;
    screen.covered = [owner = Ref<publisher::VKManager>(facade)] {
        const publisher::VKManager* vk = owner.Get();
        const publisher::SimulatedMediationSdk* sdk =
            vk && vk->adsManager ? vk->adsManager->mediationSdk() : nullptr;
        return sdk && sdk->IsConsentDialogShown();
    };
    root.SetActive(true);
    return screen;
}

onboarding::OnBoardingController& BuildOnboarding(Engine& engine, game::GameManager& gm, SceneWiring& wiring,
                                                  EventSystem* events) {
    // The one offer panel of the scene, for the rewarded unlock points.
    if (engine.resources().Load(economy::RewardedPanel::kTemplateName))
        if (GameObject* offer = engine.Instantiate(economy::RewardedPanel::kTemplateName))
            *wiring.rewardedPanel = offer->GetComponentInChildren<economy::RewardedPanel>(true);

    GameObject& object = engine.CreateObject("OnBoarding");
    auto& tutorial = object.AddComponent<onboarding::OnBoardingController>();
    tutorial.settings = onboarding::OnboardingSettings::Read(engine.services().content);
    tutorial.dataManager = gm.dataManager.get();
    tutorial.owner = gm.owner;
    tutorial.isBattleMode = gm.isBattleMode;

    // Only before the tutorial's first step is done: later runs know how to move.
    if (gm.dataManager && gm.dataManager->playerLevel.Value() == 0)
        BuildDragToMoveScreen(engine, events, wiring.facade.Get());
    return tutorial;
}

}  // namespace driftwood::scenes
