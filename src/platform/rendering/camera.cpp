// Camera: projecting world points onto the screen.
#include "platform/rendering/camera.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/objects/transform.hpp"

namespace driftwood::platform {

// Rebuilds the view and projection from the camera's current transform and lens on each call, then
// maps the point to pixels, or to nothing when it is not in front.
std::optional<glm::vec2> Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    const glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
    // The scene looks down +z; GL eye space down -z (the renderer's convention).
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
    // A positive near plane and a farther far plane keep the perspective matrix finite.
    const float nearZ = std::max(nearPlane, 0.001f);
    const glm::mat4 projection = glm::perspective(glm::radians(std::clamp(fieldOfViewDegrees, 1.0f, 170.0f)),
                                                  size.x / size.y, nearZ, std::max(farPlane, nearZ + 0.01f));
    const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
    // Here w is the depth in front of the camera, so this also avoids dividing by zero.
    if (clip.w <= 1e-5f) return std::nullopt;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Points outside the view still get coordinates, beyond the screen's edges.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
}

}  // namespace driftwood::platform
