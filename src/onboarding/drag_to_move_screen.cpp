// The "drag to move" hint screen.
#include "onboarding/drag_to_move_screen.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"
#include "platform/ui/event_system.hpp"

namespace driftwood::onboarding {

using namespace platform;

void DragToMoveScreen::Awake() {
    if (firstTimeClickEvent) _firstTouch = firstTimeClickEvent->Register([this] { DisableScreen(); });
    // A hint, not a wall: the touch that dismisses it also steers.
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

void DragToMoveScreen::Start() {
    GameObject* finger = hand.Get();
    if (!finger || _disabling) return;
    const glm::vec3 centre = finger->transform().LocalPosition();
    finger->transform().SetLocalPosition(centre - glm::vec3(swipeDistance, 0, 0));
    // Real time, like all screen hints: it keeps moving whatever the game clock does.
    Tweens::LocalMove(finger->transform(), centre + glm::vec3(swipeDistance, 0, 0), swipeSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetRealtime();
}

void DragToMoveScreen::Update() {
    if (_disabling) return;
    const bool hidden = covered && covered();
    if (CanvasGroup* group = canvasGroup.Get()) group->alpha = hidden ? 0.0f : 1.0f;
    // A touch made before the hint could be seen, or on a dialog, does not dismiss it.
    const Input& input = engine().input();
    if (_shown && !hidden && input.pointerPressed) {
        const EventSystem* events = eventSystem.Get();
        if (!events || !events->PressLandedOnUi()) {
            DisableScreen();
            return;
        }
    }
    _shown = !hidden;
}

void DragToMoveScreen::DisableScreen() {
    if (_disabling) return;
    _disabling = true;
    _firstTouch.Reset();
    CanvasGroup* group = canvasGroup.Get();
    if (!group || fadeDuration <= 0.0f) {
        engine().Destroy(&gameObject());
        return;
    }
    _fade = FadeCanvasGroup(*group, 0.0f, fadeDuration).SetRealtime().OnComplete([this] {
        engine().Destroy(&gameObject());
    });
}

}  // namespace driftwood::onboarding
