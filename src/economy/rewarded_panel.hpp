// RewardedPanel: the screen panel a rewarded unlock point opens: the factory's picture and name,
// a "watch" button that asks the publisher facade for a rewarded advertisement, and two ways to
// close it (a close button and a tap on the dimmed background).
//
// Contract:
// - One panel per scene; unlock points find it when they need it.
// - Show keeps one callback; it hears exactly one answer per Show: true only when the
//   advertisement was watched to the end, false when it was not shown, not finished, or the panel
//   was closed. A second Show before the answer replaces the callback.
// - Hidden panels let taps through and their buttons do nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {
class VKManager;
}

namespace driftwood::economy {

class RewardedPanel : public platform::Component {
  public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr const char* kTemplateName = "UI/RewardedPanel";

    // The caption and icon sprite of a key that may be offered; false for any other key.
    struct Offer {
        const char* caption;
        const char* icon;
    };
    static bool OfferFor(std::string_view key, Offer& out);

    platform::Ref<platform::Image> iconImage;
    platform::Ref<platform::Text> infoText;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Button> backgroundCloseButton;
    platform::Ref<platform::Button> rewardedButton;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    // The publisher facade that shows the advertisement; without one no advertisement is ready.
    platform::Ref<publisher::VKManager> facade;

    // Binds the buttons and starts hidden.
    void Awake() override;

    // Opens the offer of `key` ("FishFactory", "WoodFactory", "MetalFactory"). Any other key is a
    // configuration error: logged, and the panel stays shut (false).
    bool Show(const std::string& key, std::function<void(bool)> callback);
    void Hide();
    // Any of it shows, the fade-out included.
    bool Visible() const;

    // What the buttons do (also for the autopilot and tests, like a tap).
    void OnRewardedButton();
    void OnCloseButton();

  private:
    void Answer(bool rewarded);
    void FadeTo(float alpha);

    std::function<void(bool)> _callback;
    platform::Tween _fade;
};

}  // namespace driftwood::economy
