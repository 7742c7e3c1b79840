// Aim of an unlock point's focus shot.
#include "scenes/raft/focus_shot_aim.hpp"

#include "platform/objects/game_object.hpp"

namespace driftwood::scenes {

void FocusShotAim::Place() {
    const platform::GameObject* point = target.Get();
    if (!point) return;
    const glm::vec3 at = point->transform().Position();
    transform().SetPosition({centreX, at.y, at.z});
}

}  // namespace driftwood::scenes
