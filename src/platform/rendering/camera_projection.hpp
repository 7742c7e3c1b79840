// CameraProjection: the view and projection of one camera pose on a screen of a given size,
// and the mapping of world points to screen pixels (origin top left, y down). The renderer
// draws with these matrices; game code uses the same mapping to know what is on screen.
// The scene is left-handed (x right, y up, z forward); the view flips z into GL's eye space.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace driftwood::platform {

class Camera;

struct CameraProjection {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec2 screenSize{540.0f, 960.0f};

    static CameraProjection Make(glm::vec3 position, glm::quat rotation, float fovDegrees, float nearPlane,
                                 float farPlane, glm::vec2 screenSize);
    // The camera's own transform and lens.
    static CameraProjection Of(const Camera& camera, glm::vec2 screenSize);

    // Screen pixels of a world point; empty when it is behind the camera.
    std::optional<glm::vec2> WorldToScreen(glm::vec3 world) const;
};

}  // namespace driftwood::platform
