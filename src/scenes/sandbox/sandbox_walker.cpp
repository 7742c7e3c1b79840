// Joystick walking for the sandbox.
#include "scenes/sandbox/sandbox_walker.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/floating_joystick.hpp"

namespace driftwood::scenes {

void SandboxWalker::Awake() {
    _body = GetComponent<platform::Rigidbody>();
}

void SandboxWalker::FixedUpdate() {
    if (!_body) return;
    glm::vec2 stick = joystick ? joystick->Direction() : engine().input().steer;
    // The camera looks along +z, so stick forward is world +z.
    glm::vec3 velocity(stick.x * speed, 0.0f, stick.y * speed);
    _body->SetVelocity(velocity);
    if (glm::length(velocity) > 0.05f) {
        glm::quat facing = platform::LookRotation(velocity);
        transform().SetRotation(glm::slerp(transform().Rotation(), facing, 0.25f));
    }
}

}  // namespace driftwood::scenes
