// CameraView: the matrices of one frame's view, from the scene's first enabled Camera or a
// default one above and behind the origin. The scene is left-handed (x right, y up, z
// forward, as the game's transforms assume); the view flips z into GL's right-handed eye space.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace driftwood::platform {
class Engine;
class Camera;
}  // namespace driftwood::platform

namespace driftwood::render {

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 clearColor{0.45f, 0.72f, 0.88f, 1.0f};
    float nearPlane = 0.1f;
    float farPlane = 300.0f;
    glm::vec2 screenSize{540.0f, 960.0f};  // window pixels the screen mapping uses

    // Window pixels (origin top left) of a world point; empty when it is behind the camera.
    std::optional<glm::vec2> WorldToScreen(glm::vec3 world) const;

    static CameraView FromCamera(const platform::Camera& camera, glm::vec2 screenSize);
    // Above and behind the origin, looking down at about 50 degrees.
    static CameraView Default(glm::vec2 screenSize);
    // The first enabled camera of the scene, else the default.
    static CameraView ForScene(const platform::Engine& engine, glm::vec2 screenSize);
    static CameraView Make(glm::vec3 position, glm::quat rotation, float fovDegrees, float nearPlane,
                           float farPlane, glm::vec2 screenSize);
};

}  // namespace driftwood::render
