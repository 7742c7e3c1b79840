// DuelPlayerInput: the player's captain steered by the floating joystick (and Input::steer), the
// same contract every character body obeys. It listens only while the match runs.
#pragma once
#include <glm/glm.hpp>

#include "characters/i_input.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class FloatingJoystick;
}

namespace driftwood::frontend {

class DuelPlayerInput : public platform::Component, public characters::IInput {
  public:
    // The on-screen stick, set by the scene (none: Input::steer alone).
    platform::Ref<platform::FloatingJoystick> joystick;

    glm::vec3 Direction() const override { return _direction; }
    void SetDirection(glm::vec3 direction) override;
    void ClearDirection() override { _direction = glm::vec3(0.0f); }
    void StartListen() override { _listening = true; }
    void StopListen() override;
    bool IsListening() const { return _listening; }

    void Update() override;

  private:
    glm::vec3 _direction{0.0f};
    bool _listening = false;
};

}  // namespace driftwood::frontend
