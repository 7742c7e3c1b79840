// Camera: the view the renderer draws the scene from (the first enabled one).
#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "platform/objects/component.hpp"

namespace driftwood::platform {

class Camera : public Component {
  public:
    float fieldOfViewDegrees = 50.0f;
    float nearPlane = 0.1f;
    float farPlane = 300.0f;
    glm::vec4 clearColor{0.45f, 0.72f, 0.88f, 1.0f};

    // Screen pixels (origin top left) of a world point on a screen of `screenSize`, as the
    // renderer projects it; empty when the point is behind the camera. For placing screen
    // widgets over things in the world.
    std::optional<glm::vec2> WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
};

}  // namespace driftwood::platform
