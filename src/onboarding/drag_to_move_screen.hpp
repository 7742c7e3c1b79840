// DragToMoveScreen: the opening hint of a first run: "drag to move" over a hand that swipes across
// the lower screen. It lets every touch through to the joystick beneath, and goes at the player's
// first touch of the deck: a tap that lands on a dialog (the privacy question comes first on a
// new device) is not one. While `covered` holds (a dialog is up) it keeps out of sight, so the
// player meets it once the dialog has gone.
#pragma once
#include <functional>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class CanvasGroup;
class EventSystem;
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
    // Whether a press landed on a widget; without it every press counts as the deck's.
    platform::Ref<platform::EventSystem> eventSystem;
    std::function<bool()> covered;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Fades the screen out over fadeDuration and destroys it when the fade ends. Once only.
    void DisableScreen();
    bool isDisabling() const { return _disabling; }
    bool isShown() const { return _shown; }

  private:
    platform::Subscription _firstTouch;
    platform::Tween _fade;
    bool _disabling = false;
    bool _shown = false;
};

}  // namespace driftwood::onboarding
