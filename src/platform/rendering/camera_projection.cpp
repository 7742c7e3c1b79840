// CameraProjection: matrices of a camera pose and the world-to-screen mapping.
#include "platform/rendering/camera_projection.hpp"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <utility>

#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"

namespace driftwood::platform {

namespace {

// What a projection is made from, compared to the bit: several components ask for the same
// camera's in one frame, and a matrix inverse each time showed in the headless profile.
struct ProjectionInputs {
    glm::vec3 position;
    glm::quat rotation;
    float fovDegrees, nearPlane, farPlane;
    glm::vec2 screenSize;
    bool operator==(const ProjectionInputs& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
static_assert(sizeof(ProjectionInputs) == 48, "no padding between the compared bytes");

CameraProjection MakeCameraProjection(glm::vec3 position, glm::quat rotation, float fovDegrees,
                                      float nearPlane, float farPlane, glm::vec2 screenSize);

}  // namespace

CameraProjection CameraProjection::Make(glm::vec3 position, glm::quat rotation, float fovDegrees,
                                        float nearPlane, float farPlane, glm::vec2 screenSize) {
    thread_local std::optional<std::pair<ProjectionInputs, CameraProjection>> last;
    const ProjectionInputs inputs{position, rotation, fovDegrees, nearPlane, farPlane, screenSize};
    if (!last || !(last->first == inputs))
        last.emplace(inputs,
                     MakeCameraProjection(position, rotation, fovDegrees, nearPlane, farPlane, screenSize));
    return last->second;
}

namespace {

CameraProjection MakeCameraProjection(glm::vec3 position, glm::quat rotation, float fovDegrees,
                                      float nearPlane, float farPlane, glm::vec2 screenSize) {
    CameraProjection p;
    p.screenSize = glm::max(screenSize, glm::vec2(1.0f));
    const float near = std::max(nearPlane, 0.001f);
    const float far = std::max(farPlane, near + 0.01f);
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // Mirror z: the camera looks down +z in the scene, down -z in GL eye space.
    p.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
    const float aspect = p.screenSize.x / p.screenSize.y;
    p.projection = glm::perspective(glm::radians(std::clamp(fovDegrees, 1.0f, 170.0f)), aspect, near, far);
    p.viewProjection = p.projection * p.view;
    return p;
}

}  // namespace

CameraProjection CameraProjection::Of(const Camera& camera, glm::vec2 screenSize) {
    const Transform& t = camera.transform();
    return Make(t.Position(), t.Rotation(), camera.fieldOfViewDegrees, camera.nearPlane, camera.farPlane,
                screenSize);
}

std::optional<glm::vec2> CameraProjection::WorldToScreen(glm::vec3 world) const {
    // viewProjection * vec4(world, 1) in glm's order of sums, so the same to the bit, without
    // the depth row nobody reads and without an out-of-line product (hundreds a frame).
    const glm::mat4& m = viewProjection;
    const auto clip = [&](int row) {
        return (m[0][row] * world.x + m[1][row] * world.y) + (m[2][row] * world.z + m[3][row]);
    };
    const float w = clip(3);
    if (w <= 1e-5f) return std::nullopt;
    const float x = clip(0) / w, y = clip(1) / w;
    return glm::vec2((x * 0.5f + 0.5f) * screenSize.x, (0.5f - y * 0.5f) * screenSize.y);
}

}  // namespace driftwood::platform
