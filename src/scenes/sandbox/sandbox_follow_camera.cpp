// Smooth follow for the sandbox camera.
#include "scenes/sandbox/sandbox_follow_camera.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/rendering/camera.hpp"

namespace driftwood::scenes {

using namespace platform;

// Moves the camera by blending from its present place to a wanted one: Start jumps there at once,
// LateUpdate closes part of the gap, and Place chooses between the framed position and the plain
// offset.
void SandboxFollowCamera::Start() {
    Place(1.0f);
}

// With sharpness 5, a 0.1 s frame closes 1 - e^-0.5, about 39% of the gap.
void SandboxFollowCamera::LateUpdate() {
    // Frame-rate independent easing.
    Place(1.0f - std::exp(-sharpness * static_cast<float>(engine().time().deltaTime)));
}

std::optional<glm::vec3> SandboxFollowCamera::FramedPosition(glm::vec3 focus) {
    if (frameArea.empty()) return std::nullopt;
    const Camera* camera = gameObject().GetComponent<Camera>();
    const float fov = camera ? camera->fieldOfViewDegrees : 50.0f;
    const glm::vec2 screen = engine().input().screenSize;
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 540.0f / 960.0f;
    // Only the lens and aspect are compared, so later changes to frameArea, offset or safeInsets
    // do not trigger a new solve.
    if (!_fit || _fitFov != fov || _fitAspect != aspect) {
        // The view keeps the direction of the offset; only the place moves.
        transform().SetPosition(offset);
        transform().LookAt(glm::vec3(0.0f));
        _fit = FrustumFit::Solve(transform().Rotation(), fov, aspect, frameArea, safeInsets);
        _fitFov = fov;
        _fitAspect = aspect;
    }
    if (!_fit) return std::nullopt;
    return _fit->PositionFor(focus, {0.5f, 0.55f}, fov, aspect);
}

void SandboxFollowCamera::Place(float blend) {
    if (!target) return;
    const glm::vec3 focus = target->transform().Position();
    // Read before FramedPosition, which may move the camera while solving.
    const glm::vec3 from = transform().Position();
    if (std::optional<glm::vec3> framed = FramedPosition(focus)) {
        transform().SetPosition(glm::mix(from, *framed, blend));
        return;
    }
    glm::vec3 wanted = focus + offset;
    glm::vec3 at = glm::mix(from, wanted, blend);
    transform().SetPosition(at);
    // Taking the remaining gap off the aim point cancels the lag, so the view direction stays
    // fixed while the camera catches up.
    transform().LookAt(focus + glm::vec3(0.0f, 0.5f, 0.0f) - (wanted - at));
}

}  // namespace driftwood::scenes
