// Camera follow after movement.
#include "characters/custom_camera_follow.hpp"

#include <algorithm>

#include "characters/crew_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"

namespace driftwood::characters {

using namespace platform;

void CustomCameraFollow::SetTarget(CrewController* player) {
    _target = player;
}

CrewController* CustomCameraFollow::Target() const {
    return _target.Get();
}

glm::vec3 CustomCameraFollow::WantedPosition() const {
    if (Framing()) return FramedPosition();
    const CrewController* target = _target.Get();
    if (!target) return transform().Position();
    const glm::vec3 at = target->transform().Position();
    const float y = isSetYReset ? 0.0f : at.y + offset.y;
    return {at.x + offset.x, y, at.z + offset.z};
}

glm::vec3 CustomCameraFollow::FramedPosition() const {
    const Camera* camera = gameObject().GetComponent<Camera>();
    const float fov = camera ? camera->fieldOfViewDegrees : 50.0f;
    const glm::vec2 screen = engine().input().screenSize;
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 540.0f / 960.0f;
    _points = frameArea;
    if (isBattleMode && isBattleMode->Value())
        _points.insert(_points.end(), battleArea.begin(), battleArea.end());
    const auto fit = FrustumFit::Solve(transform().Rotation(), fov, aspect, _points, safeInsets);
    if (!fit) return transform().Position();
    const CrewController* target = _target.Get();
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : _points) centre += p;
    centre /= static_cast<float>(_points.size());
    return fit->PositionFor(target ? target->transform().Position() : centre, targetScreenAt, fov, aspect);
}

void CustomCameraFollow::SnapToTarget() {
    if (_target || Framing()) transform().SetPosition(WantedPosition());
}

void CustomCameraFollow::LateUpdate() {
    if (!_target && !Framing()) return;
    const float t = std::clamp(static_cast<float>(engine().time().deltaTime) * Speed, 0.0f, 1.0f);
    const glm::vec3 from = transform().Position();
    transform().SetPosition(from + (WantedPosition() - from) * t);
}

}  // namespace driftwood::characters
