// SandboxWalker: drives a body from the joystick at a capped speed and turns it toward
// where it walks; the sandbox's stand-in for the game's movement.
#pragma once
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class FloatingJoystick;
class Rigidbody;
}  // namespace driftwood::platform

namespace driftwood::scenes {

class SandboxWalker : public platform::Component {
  public:
    float speed = 4.0f;
    platform::Ref<platform::FloatingJoystick> joystick;

    void Awake() override;
    void FixedUpdate() override;

  private:
    platform::Ref<platform::Rigidbody> _body;
};

}  // namespace driftwood::scenes
