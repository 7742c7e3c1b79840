// SandboxFollowCamera: keeps the camera above and behind a target, easing toward it.
#pragma once
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::scenes {

class SandboxFollowCamera : public platform::Component {
  public:
    platform::Ref<platform::GameObject> target;
    glm::vec3 offset{0.0f, 9.0f, -8.0f};
    float sharpness = 5.0f;

    void Start() override;
    void LateUpdate() override;

  private:
    void Place(float blend);
};

}  // namespace driftwood::scenes
