// CameraView: view and projection from a camera's transform.
#include "render/camera_view.hpp"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"

namespace driftwood::render {

// Turns a camera's position, rotation and lens values into the matrices and screen mapping of one
// view. ForScene picks the camera or falls back to Default; FromCamera and Default both end in
// Make, which limits the inputs before the matrices are built. WorldToScreen reads the stored
// viewProjection and screenSize, so it needs a view that Make has filled.
CameraView CameraView::Make(glm::vec3 position, glm::quat rotation, float fovDegrees, float nearPlane,
                            float farPlane, glm::vec2 screenSize) {
    CameraView v;
    v.position = position;
    v.rotation = rotation;
    v.forward = rotation * glm::vec3(0, 0, 1);
    v.nearPlane = std::max(nearPlane, 0.001f);
    // The far plane is pushed past the near one so the depth range does not collapse: near 0 and
    // far 0 become 0.001 and 0.011.
    v.farPlane = std::max(farPlane, v.nearPlane + 0.01f);
    // A window of 0 by 0 counts as 1 by 1, which keeps its width-to-height ratio defined.
    v.screenSize = glm::max(screenSize, glm::vec2(1.0f));
    // One mapping for the renderer and the game's on-screen checks.
    const platform::CameraProjection p = platform::CameraProjection::Make(
        position, rotation, fovDegrees, v.nearPlane, v.farPlane, v.screenSize);
    v.view = p.view;
    v.projection = p.projection;
    v.viewProjection = p.viewProjection;
    return v;
}

CameraView CameraView::FromCamera(const platform::Camera& camera, glm::vec2 screenSize) {
    const auto& t = camera.transform();
    CameraView v = Make(t.Position(), t.Rotation(), camera.fieldOfViewDegrees, camera.nearPlane,
                        camera.farPlane, screenSize);
    v.clearColor = camera.clearColor;
    return v;
}

CameraView CameraView::Default(glm::vec2 screenSize) {
    glm::quat rotation = glm::quat(glm::radians(glm::vec3(50.0f, 0.0f, 0.0f)));
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    // Stepping back 22 units against the view direction keeps the origin in the centre: forward is
    // about (0, -0.77, 0.64), so the eye sits near (0, 16.9, -14.1).
    return Make(-forward * 22.0f, rotation, 50.0f, 0.1f, 300.0f, screenSize);
}

CameraView CameraView::ForScene(const platform::Engine& engine, glm::vec2 screenSize) {
    for (const platform::Camera* camera : engine.FindObjectsOfType<platform::Camera>())
        if (camera->enabled()) return FromCamera(*camera, screenSize);
    return Default(screenSize);
}

std::optional<glm::vec2> CameraView::WorldToScreen(glm::vec3 world) const {
    glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // At the eye plane w is zero and behind it negative, so the division below would blow up or
    // mirror the point.
    if (clip.w <= 1e-5f) return std::nullopt;
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // NDC y points up and window y down, hence the minus. On a 540 by 960 window, NDC (0.5, 0.5)
    // gives (405, 240).
    return glm::vec2((ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y);
}

}  // namespace driftwood::render
