// Camera follow after movement.
#include "characters/custom_camera_follow.hpp"

#include <algorithm>

#include "characters/crew_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"

namespace driftwood::characters {

using namespace platform;

void CustomCameraFollow::SetTarget(CrewController* player) {
    _target = player;
}

glm::vec3 CustomCameraFollow::WantedPosition() const {
    const CrewController* target = _target.Get();
    if (!target) return transform().Position();
    const glm::vec3 at = target->transform().Position();
    const float y = isSetYReset ? 0.0f : at.y + offset.y;
    return {at.x + offset.x, y, at.z + offset.z};
}

void CustomCameraFollow::SnapToTarget() {
    if (_target) transform().SetPosition(WantedPosition());
}

void CustomCameraFollow::LateUpdate() {
    if (!_target) return;
    const float t = std::clamp(static_cast<float>(engine().time().deltaTime) * Speed, 0.0f, 1.0f);
    const glm::vec3 from = transform().Position();
    transform().SetPosition(from + (WantedPosition() - from) * t);
}

}  // namespace driftwood::characters
