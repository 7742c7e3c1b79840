// Physics-step movement shared by every character.
#include "characters/movement_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "characters/i_input.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics/rigidbody.hpp"

namespace driftwood::characters {

using namespace platform;

void MovementController::SetFocusTarget(GameObject* target) {
    _focusTarget = target;
}

glm::vec3 MovementController::NextVelocity(glm::vec3 current, glm::vec3 direction, float speed) {
    glm::vec3 wished = current + direction * speed;
    const float squared = glm::dot(wished, wished);
    if (squared > kMaxSpeed * kMaxSpeed) {
        // Only the ground components are scaled: height belongs to gravity.
        const float scale = kMaxSpeed / std::sqrt(squared);
        wished.x *= scale;
        wished.z *= scale;
    }
    return {wished.x, current.y, wished.z};
}

glm::vec3 MovementController::BlendForward(glm::vec3 forward, glm::vec3 look, float blend) {
    const float k = std::clamp(blend, 0.0f, 1.0f);
    return forward + (glm::vec3(look.x, 0.0f, look.z) - forward) * k;
}

void MovementController::Start() {
    FindParts();
}

void MovementController::FindParts() {
    if (!_body) _body = GetComponent<Rigidbody>();
    if (!_animator) _animator = GetComponentInChildren<Animator>(true);
    if (!_inputComponent) {
        _input = GetComponent<IInput>();
        _inputComponent = dynamic_cast<Component*>(_input);
        if (!_inputComponent) _input = nullptr;
    }
}

void MovementController::FixedUpdate() {
    FindParts();
    if (!_inputComponent) return;
    const glm::vec3 direction = _input->Direction();

    if (_animator) _animator->SetFloat("speed", glm::length(direction));

    glm::vec3 look = direction;
    if (GameObject* focus = _focusTarget.Get()) look = focus->transform().Position() - transform().Position();
    look.y = 0.0f;

    const float step = static_cast<float>(engine().time().fixedDeltaTime);
    const glm::vec3 forward = BlendForward(transform().Forward(), look, step * rotateSpeed.Value());
    // A blend through zero (looking straight back) has no heading: keep the old one this step.
    if (glm::dot(forward, forward) > 1e-8f) {
        // A character standing still blends toward the heading it has, so the same forward comes
        // back step after step; its rotation is then the one worked out last time.
        if (std::memcmp(&forward, &_lookedAlong, sizeof forward) != 0) {
            _lookedAlong = forward;
            _look = LookRotation(glm::normalize(forward));
        }
        transform().SetRotation(_look);
    }

    if (_body) _body->SetVelocity(NextVelocity(_body->velocity(), direction, movementSpeed.Value()));
}

}  // namespace driftwood::characters
