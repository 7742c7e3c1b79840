// IInput: the steering contract every character body obeys. The player reads it from the
// joystick, bot and enemy crew from their own decisions; MovementController only ever reads
// Direction().
#pragma once
#include <glm/glm.hpp>

namespace driftwood::characters {

class IInput {
  public:
    virtual ~IInput() = default;

    // Wished movement on the ground plane (y is 0); its length is the speed fraction 0..1.
    virtual glm::vec3 Direction() const = 0;
    virtual void SetDirection(glm::vec3 direction) = 0;
    virtual void ClearDirection() = 0;
    virtual void StartListen() = 0;
    virtual void StopListen() = 0;
};

}  // namespace driftwood::characters
