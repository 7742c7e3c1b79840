// EdgePointers: small arrows on the screen's edge toward things the close farming camera leaves
// out of view (the ship at the head of each store's queue): one per target off screen, sitting on
// the edge of the safe part of the screen in the target's direction, turned toward it; two that
// would meet are set apart along the edge. A target in view, or past the pool's size, shows none,
// and none shows while `hidden` holds (a battle: the queues wait). It changes nothing in the game.
#pragma once
#include <functional>
#include <vector>

#include "platform/camera/frustum_fit.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::platform {
class GameObject;
class RectTransform;
}  // namespace driftwood::platform

namespace driftwood::scenes {

class EdgePointers : public platform::Component {
  public:
    std::function<std::vector<platform::GameObject*>()> targets;
    // The arrows (on a screen canvas), each pointing along its local +x; hidden when unused.
    std::vector<platform::Ref<platform::RectTransform>> pointers;
    platform::ScreenInsets keepClear;  // fractions of the screen the arrows stay out of
    float edgeMargin = 40.0f;          // reference pixels between an arrow and the safe edge
    float targetHeight = 1.0f;         // metres above a target's base the arrows aim at
    float spacing = 72.0f;             // reference pixels between two arrows' centres
    const platform::SharedBool* hidden = nullptr;

    // How many arrows show now.
    int Showing() const { return _showing; }

    void LateUpdate() override;

  private:
    int _showing = 0;
};

}  // namespace driftwood::scenes
