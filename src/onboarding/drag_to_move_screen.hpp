// DragToMoveScreen: the opening hint of a first run: "drag to move" over a hand that swipes across
// the lower screen. It lets every touch through to the joystick beneath, and goes at the player's
// first touch: it answers the first-touch channel the player character raises once per run.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class CanvasGroup;
class GameObject;
}  // namespace driftwood::platform

namespace driftwood::onboarding {

class DragToMoveScreen : public platform::Component {
  public:
    // Seconds the fade-out takes (designer value).
    float fadeDuration = 0.4f;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    // The hand that swipes from side to side, and how far either way (canvas units), per swipe.
    platform::Ref<platform::GameObject> hand;
    float swipeDistance = 110.0f;
    float swipeSeconds = 0.9f;
    // Answered with DisableScreen; may be left empty when something else calls it.
    platform::SignalChannel* firstTimeClickEvent = nullptr;

    void Awake() override;
    void Start() override;

    // Fades the screen out over fadeDuration and destroys it when the fade ends. Once only.
    void DisableScreen();
    bool isDisabling() const { return _disabling; }

  private:
    platform::Subscription _firstTouch;
    platform::Tween _fade;
    bool _disabling = false;
};

}  // namespace driftwood::onboarding
