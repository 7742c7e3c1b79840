// Camera follow after movement.
#include "characters/custom_camera_follow.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "characters/crew_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/camera.hpp"

namespace driftwood::characters {

using namespace platform;

// Works out where the camera should stand and moves it there, at once through SnapToTarget or by a
// share of the distance in LateUpdate. Both ask WantedPosition, which uses the plain offset from
// the target when no area is framed and FramedPosition otherwise. That one chooses between
// ClosePosition, which follows at a set distance, and the solved fit that FitFor keeps between
// frames. The rotation is only read here, and with neither target nor framed area the camera stays
// put.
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

// Solves again only when an input differs from the kept fit. An empty result is kept as well, so a
// failed solve is not repeated each frame. The returned reference points into _fit, which the next
// solve overwrites.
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
    // The list cannot be empty here: this is reached only through WantedPosition while frameArea
    // has points.
    f.centre /= static_cast<float>(_points.size());
    _fit = f;
    return *_fit;
}

glm::vec3 CustomCameraFollow::ClosePosition(float fov, float aspect) const {
    const glm::quat rotation = transform().Rotation();
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    // Half the view's height and width at distance 1, so multiplying by closeDistance gives world
    // offsets on the character's plane.
    const float tanY = std::tan(glm::radians(std::clamp(fov, 1.0f, 170.0f)) * 0.5f);
    const float tanX = tanY * std::max(aspect, 1e-3f);
    const CrewController* target = _target.Get();
    const glm::vec3 at = target ? target->transform().Position() : glm::vec3(0.0f);
    // The character at targetScreenAt, closeDistance along the view.
    glm::vec3 position = at - forward * closeDistance -
                         right * ((2.0f * targetScreenAt.x - 1.0f) * tanX * closeDistance) -
                         up * ((1.0f - 2.0f * targetScreenAt.y) * tanY * closeDistance);
    // Where the safe part of the screen's edges meet the deck plane (y = 0): the mid-points of
    // its left and right edges and of its top and bottom ones.
    auto ground = [&](float sx, float sy) -> std::optional<glm::vec3> {
        // Screen fractions become -1..1 offsets, with sy growing downward: (0.5, 0.5) looks
        // straight along forward, and sy = 0 gives the full tanY upward.
        const glm::vec3 ray =
            glm::normalize(forward + right * ((2.0f * sx - 1.0f) * tanX) + up * ((1.0f - 2.0f * sy) * tanY));
        // A level or rising ray never meets the deck. The axis that needed it is then left
        // unclamped below, and the division by ray.y stays well away from zero.
        if (ray.y > -1e-3f) return std::nullopt;
        return position + ray * (-position.y / ray.y);
    };
    const ScreenInsets& k = safeInsets;
    // Middle of the safe part, not of the screen: with 0 kept clear on the left and 0.2 on the
    // right, midX is 0.4.
    const float midX = 0.5f * (k.left + 1.0f - k.right), midY = 0.5f * (k.top + 1.0f - k.bottom);
    const auto left = ground(k.left, midY), rightEdge = ground(1.0f - k.right, midY);
    const auto far = ground(midX, k.top), near = ground(midX, 1.0f - k.bottom);
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& p : frameArea) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // Slides the view back inside [a0, a1] along one ground axis, or centres it when wider.
    auto keepInside = [](float v0, float v1, float a0, float a1) {
        if (v0 > v1) std::swap(v0, v1);
        // A view of -8..4 over an area of -5..5 is wider, so it shifts by +2 to -6..6, centred. A
        // narrower view of -6..2 over -4..10 also shifts by +2, but only until its low edge
        // reaches -4.
        if (v1 - v0 >= a1 - a0) return 0.5f * (a0 + a1) - 0.5f * (v0 + v1);
        if (v0 < a0) return a0 - v0;
        if (v1 > a1) return a1 - v1;
        return 0.0f;
    };
    if (left && rightEdge) position.x += keepInside(left->x, rightEdge->x, lo.x, hi.x);
    if (far && near) position.z += keepInside(near->z, far->z, lo.z, hi.z);
    return position;
}

glm::vec3 CustomCameraFollow::FramedPosition() const {
    const Camera* camera = gameObject().GetComponent<Camera>();
    const float fov = camera ? camera->fieldOfViewDegrees : 50.0f;
    const glm::vec2 screen = engine().input().screenSize;
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 540.0f / 960.0f;
    const bool battle = isBattleMode && isBattleMode->Value();
    // Measured on the deck, these shifts hold because the camera moves only in x and z, keeping
    // its height and so the size of the view.
    if (closeDistance > 0.0f && !battle) return ClosePosition(fov, aspect);
    const Fit& f = FitFor(fov, aspect);
    // When no place shows the whole area, the camera holds its current position.
    if (!f.fit) return transform().Position();
    const CrewController* target = _target.Get();
    // Without a character the average of the framed points stands in for it.
    return f.fit->PositionFor(target ? target->transform().Position() : f.centre, targetScreenAt, fov,
                              aspect);
}

void CustomCameraFollow::SnapToTarget() {
    if (_target || Framing()) transform().SetPosition(WantedPosition());
}

void CustomCameraFollow::LateUpdate() {
    if (!_target && !Framing()) return;
    // At Speed 5 a 0.02 s frame covers a tenth of the remaining way; from 0.2 s on the clamp lands
    // exactly on the place instead of overshooting.
    const float t = std::clamp(static_cast<float>(engine().time().deltaTime) * Speed, 0.0f, 1.0f);
    const glm::vec3 from = transform().Position();
    transform().SetPosition(from + (WantedPosition() - from) * t);
}

}  // namespace driftwood::characters
