// BattleUIHandler: shows and hides the chapter map screen by its canvas group.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class CanvasGroup;
}

namespace driftwood::battle {

class BattleUIHandler : public platform::Component {
  public:
    static constexpr float FadeDuration = 0.25f;

    void Awake() override;
    void EnableMap();
    void DisableMap();
    bool shown() const { return _shown; }

  private:
    platform::Ref<platform::CanvasGroup> _group;
    bool _shown = false;
};

}  // namespace driftwood::battle
