// AccessibilitySection: the settings panel's "Accessibility" page, opened from its own button on
// the panel: the text size (100 %, 125 %, 150 %), reduced motion and the left-handed layout. A
// choice applies at once (it is the engine's Accessibility) and is saved at once, as the sound
// switches are.
#pragma once
#include <array>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Button;
class GameObject;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class AccessibilitySection : public platform::Component {
  public:
    // The opening button on `plate` (its top at `y`) and the page, a sibling of the plate.
    static AccessibilitySection& Build(platform::GameObject& plate, float y);

    void Open();
    void Close();
    bool IsOpen() const;
    // What the page's controls do.
    void ChooseTextSize(int percent);
    void ToggleReducedMotion();
    void ToggleLeftHanded();

    platform::Ref<platform::Button> bOpen;
    platform::Ref<platform::GameObject> page;
    std::array<platform::Ref<platform::Button>, 3> bTextSizes;
    platform::Ref<platform::Button> bReducedMotion, bLeftHanded, bBack;

  private:
    void BuildPage(platform::GameObject& root);
    void Refresh();
    void Save();
};

}  // namespace driftwood::publisher
