// ClaimMoneyPanel: a screen panel offering an amount of gold with a claim button and two ways to
// close it (a close button and a tap on the dimmed background). The store only asks whether it
// is showing; nothing in the raft economy opens it, so in ordinary play it stays hidden.
#pragma once

#include <functional>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class Button;
class CanvasGroup;
class Text;
}  // namespace driftwood::platform

namespace driftwood::economy {

class ClaimMoneyPanel : public platform::Component {
  public:
    static constexpr float kFadeSeconds = 0.2f;

    platform::Ref<platform::Text> amountText;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Button> backgroundCloseButton;
    platform::Ref<platform::Button> claimButton;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    // Binds the buttons and starts hidden (alpha 0, letting taps through).
    void Start() override;

    // Shows `amount` with digit grouping ("12,500") and fades in; `callback` hears true for a
    // claim, false for a close.
    void Show(int amount, std::function<void(bool)> callback);
    void Hide();
    // True while any of the panel shows, the fade-out included.
    bool Visible() const;

    // "{0:n0}": whole number with a comma between groups of three digits.
    static std::string FormatAmount(int amount);

  private:
    void Answer(bool claimed);
    void FadeTo(float alpha);

    std::function<void(bool)> _callback;
    platform::Tween _fade;
};

}  // namespace driftwood::economy
