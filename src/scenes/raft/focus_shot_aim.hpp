// FocusShotAim: keeps its object on the raft's centre line, level with `target` (a new unlock
// point), so the shot that follows it comes closer to the point without losing either rail.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::scenes {

class FocusShotAim : public platform::Component {
  public:
    platform::Ref<platform::GameObject> target;
    float centreX = 0.0f;  // the raft's centre line, world x

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

  private:
    void Place();
};

}  // namespace driftwood::scenes
