// The player's stick on the duel deck.
#include "frontend/duel_player_input.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/floating_joystick.hpp"

namespace driftwood::frontend {

// Turns the stick into a ground-plane direction each frame, kept only while listening.
void DuelPlayerInput::Update() {
    glm::vec2 d = engine().input().steer;
    if (platform::FloatingJoystick* stick = joystick.Get()) d = stick->Direction();
    SetDirection({d.x, 0.0f, d.y});
}

void DuelPlayerInput::SetDirection(glm::vec3 direction) {
    if (_listening) _direction = direction;
}

// Once listening ends SetDirection ignores input, so without the clearing the last direction would
// stay.
void DuelPlayerInput::StopListen() {
    ClearDirection();
    _listening = false;
}

}  // namespace driftwood::frontend
