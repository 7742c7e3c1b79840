// PositionConstraintWithLerp: keeps an object (a floating health bar) near a target with a
// smoothed lag, jumping there on its first frame.
#pragma once
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::characters {

class PositionConstraintWithLerp : public platform::Component {
  public:
    platform::Ref<platform::GameObject> target;
    glm::vec3 offset{0.0f};
    float smoothFactor = 10.0f;  // fraction of the way per second

    void Start() override;
    void LateUpdate() override;
};

}  // namespace driftwood::characters
