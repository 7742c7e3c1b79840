// MovementController: moves a character's body from its IInput in the physics step, for the
// player and every bot or enemy alike. Velocity builds up step by step and the body's damping
// takes it down again; the horizontal speed is capped at kMaxSpeed.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/refs.hpp"

namespace driftwood::platform {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace driftwood::platform

namespace driftwood::characters {

class IInput;

class MovementController : public platform::Component {
  public:
    static constexpr float kMaxSpeed = 6.0f;

    // Designer values: added to the velocity per step at full stick, and how fast the
    // character turns (fraction of the way per second).
    platform::FloatRef movementSpeed;
    platform::FloatRef rotateSpeed;

    // While set, the character faces this object instead of where it walks (fights).
    void SetFocusTarget(platform::GameObject* target);

    // The rules of one step, on their own.
    static glm::vec3 NextVelocity(glm::vec3 current, glm::vec3 direction, float speed);
    static glm::vec3 BlendForward(glm::vec3 forward, glm::vec3 look, float blend);

    void Start() override;
    void FixedUpdate() override;

  private:
    void FindParts();

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Rigidbody> _body;
    platform::Ref<platform::Component> _inputComponent;
    IInput* _input = nullptr;  // the same component as _inputComponent, read only while it lives
    platform::Ref<platform::GameObject> _focusTarget;
    // The last heading's look rotation, kept while the blended forward comes out the same.
    glm::vec3 _lookedAlong{0.0f};
    glm::quat _look{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace driftwood::characters
