// Smooth follow for the sandbox camera.
#include "scenes/sandbox/sandbox_follow_camera.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"

namespace driftwood::scenes {

void SandboxFollowCamera::Start() {
    Place(1.0f);
}

void SandboxFollowCamera::LateUpdate() {
    // Frame-rate independent easing.
    Place(1.0f - std::exp(-sharpness * static_cast<float>(engine().time().deltaTime)));
}

void SandboxFollowCamera::Place(float blend) {
    if (!target) return;
    glm::vec3 focus = target->transform().Position();
    glm::vec3 wanted = focus + offset;
    glm::vec3 at = glm::mix(transform().Position(), wanted, blend);
    transform().SetPosition(at);
    transform().LookAt(focus + glm::vec3(0.0f, 0.5f, 0.0f) - (wanted - at));
}

}  // namespace driftwood::scenes
