// Camera: the view the renderer draws the scene from (the first enabled one).
#pragma once
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"

namespace driftwood::platform {

class Camera : public Component {
  public:
    float fieldOfViewDegrees = 50.0f;
    float nearPlane = 0.1f;
    float farPlane = 300.0f;
    glm::vec4 clearColor{0.45f, 0.72f, 0.88f, 1.0f};
};

}  // namespace driftwood::platform
