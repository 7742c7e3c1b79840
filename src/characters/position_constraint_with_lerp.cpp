// Smoothed position follow.
#include "characters/position_constraint_with_lerp.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"

namespace driftwood::characters {

using namespace platform;

// Holds an object at a target's position plus an offset: Start puts it there directly, then late
// updates close part of the gap.
void PositionConstraintWithLerp::Start() {
    if (GameObject* t = target.Get()) transform().SetPosition(t->transform().Position() + offset);
}

void PositionConstraintWithLerp::LateUpdate() {
    GameObject* t = target.Get();
    if (!t) return;
    // At factor 10 a 0.05 s frame covers half the gap; the clamp keeps frames over 0.1 s from
    // overshooting.
    const float k = std::clamp(static_cast<float>(engine().time().deltaTime) * smoothFactor, 0.0f, 1.0f);
    const glm::vec3 from = transform().Position();
    transform().SetPosition(from + (t->transform().Position() + offset - from) * k);
}

}  // namespace driftwood::characters
