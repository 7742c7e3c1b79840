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

// Each late update moves the camera part of the way to a wanted position: the target plus an
// offset or, once frameArea has points, a place taken from a frustum fit. Solving the fit is kept
// apart from placing the camera in it, so a moving target alone needs no new solve. With neither
// target nor frame the camera stays where it is.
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
    // The reset drops the target's height and offset.y alike: a target at 2 with an offset of 8
    // gives 10, or 0 with the flag set.
    const float y = isSetYReset ? 0.0f : at.y + offset.y;
    return {at.x + offset.x, y, at.z + offset.z};
}

const CustomCameraFollow::Fit& CustomCameraFollow::FitFor(float fov, float aspect) const {
    const glm::quat rotation = transform().Rotation();
    const bool battle = isBattleMode && isBattleMode->Value();
    if (_fit && _fit->rotation == rotation && _fit->fov == fov && _fit->aspect == aspect &&
        _fit->battle == battle && _fit->insets == safeInsets && _fit->frame == frameArea.data() &&
        _fit->frameSize == frameArea.size() && _fit->battleArea == battleArea.data() &&
        _fit->battleSize == battleArea.size())
        return *_fit;
    Fit f{rotation,
          fov,
          aspect,
          battle,
          safeInsets,
          frameArea.data(),
          battleArea.data(),
          frameArea.size(),
          battleArea.size(),
          std::nullopt,
          glm::vec3(0.0f)};
    _points = frameArea;
    if (battle) _points.insert(_points.end(), battleArea.begin(), battleArea.end());
    f.fit = FrustumFit::Solve(rotation, fov, aspect, _points, safeInsets);
    for (const glm::vec3& p : _points) f.centre += p;
    // The division needs at least one point; this is reached only while framing, so frameArea is
    // not empty.
    f.centre /= static_cast<float>(_points.size());
    // A failed solve is stored too, so it is not tried again until one of the compared inputs
    // changes.
    _fit = f;
    return *_fit;
}

glm::vec3 CustomCameraFollow::FramedPosition() const {
    const Camera* camera = gameObject().GetComponent<Camera>();
    const float fov = camera ? camera->fieldOfViewDegrees : 50.0f;
    const glm::vec2 screen = engine().input().screenSize;
    // A screen height of zero would divide by zero, so a portrait ratio of 0.5625 stands in.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 540.0f / 960.0f;
    const Fit& f = FitFor(fov, aspect);
    if (!f.fit) return transform().Position();
    const CrewController* target = _target.Get();
    return f.fit->PositionFor(target ? target->transform().Position() : f.centre, targetScreenAt, fov,
                              aspect);
}

void CustomCameraFollow::SnapToTarget() {
    if (_target || Framing()) transform().SetPosition(WantedPosition());
}

void CustomCameraFollow::LateUpdate() {
    if (!_target && !Framing()) return;
    // At speed 5 a 0.02 s frame covers a tenth of the gap; a 0.3 s frame would give 1.5 and
    // overshoot, so it is held at 1.
    const float t = std::clamp(static_cast<float>(engine().time().deltaTime) * Speed, 0.0f, 1.0f);
    const glm::vec3 from = transform().Position();
    transform().SetPosition(from + (WantedPosition() - from) * t);
}

}  // namespace driftwood::characters
