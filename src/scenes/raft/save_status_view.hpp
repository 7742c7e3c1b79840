// SaveStatusView: a banner that tells the player, while saves fail, what happened and what to do.
// It reads the store's write failure each frame (a cheap check) and hides itself once saves work.
#pragma once

#include <optional>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Text;
class CanvasGroup;
}  // namespace driftwood::platform

namespace driftwood::scenes {

class SaveStatusView : public platform::Component {
  public:
    platform::Ref<platform::Text> messageText;
    // Shown at alpha 1 while saves fail, 0 otherwise; never blocks touches.
    platform::Ref<platform::CanvasGroup> group;

    void Update() override;
    bool showing() const { return _showing; }

  private:
    bool _showing = false;
    std::string _shown;
};

}  // namespace driftwood::scenes
