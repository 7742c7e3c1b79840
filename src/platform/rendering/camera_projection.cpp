// CameraProjection: matrices of a camera pose and the world-to-screen mapping.
#include "platform/rendering/camera_projection.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"

namespace driftwood::platform {

// Turns a camera pose and lens into matrices once, so that many points can be mapped with a single
// product each. Of reads the values from a camera and hands them to Make; the result is a snapshot
// that does not follow later camera changes. WorldToScreen reads only viewProjection and
// screenSize, so view or projection changed alone has no effect on it.
CameraProjection CameraProjection::Make(glm::vec3 position, glm::quat rotation, float fovDegrees,
                                        float nearPlane, float farPlane, glm::vec2 screenSize) {
    CameraProjection p;
    // At least one pixel each way keeps the aspect ratio finite.
    p.screenSize = glm::max(screenSize, glm::vec2(1.0f));
    const float near = std::max(nearPlane, 0.001f);
    const float far = std::max(farPlane, near + 0.01f);
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // Mirror z: the camera looks down +z in the scene, down -z in GL eye space.
    p.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
    const float aspect = p.screenSize.x / p.screenSize.y;
    p.projection = glm::perspective(glm::radians(std::clamp(fovDegrees, 1.0f, 170.0f)), aspect, near, far);
    // The view applies first, so the order matters.
    p.viewProjection = p.projection * p.view;
    return p;
}

CameraProjection CameraProjection::Of(const Camera& camera, glm::vec2 screenSize) {
    const Transform& t = camera.transform();
    return Make(t.Position(), t.Rotation(), camera.fieldOfViewDegrees, camera.nearPlane, camera.farPlane,
                screenSize);
}

std::optional<glm::vec2> CameraProjection::WorldToScreen(glm::vec3 world) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-5f) return std::nullopt;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // On a 540 by 960 screen, ndc (0.5, 0.5) lands at (405, 240); y is flipped.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y);
}

}  // namespace driftwood::platform
