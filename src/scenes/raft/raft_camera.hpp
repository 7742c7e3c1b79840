// Raft camera framing: the working area of the raft that the player's camera keeps in view
// (every building slot with room for the building on it, the sea lanes where ships and boats
// moor, the deck's edges) and the area it adds while a battle runs.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "platform/camera/frustum_fit.hpp"

namespace driftwood::platform {
class Engine;
}
namespace driftwood::core {
struct RaftLayout;
}
namespace driftwood::characters {
class CustomCameraFollow;
}

namespace driftwood::scenes {

struct RaftFrame {
    std::vector<glm::vec3> working;  // must stay on screen all the time
    std::vector<glm::vec3> battle;   // the enemy raft's berth, framed during a battle

    // `laneSlots`: the slots whose building has a queue on the water (stores, the hiring dock).
    static RaftFrame For(const core::RaftLayout& layout, const std::vector<int>& laneSlots);
};

// Sets the follow to frame the raft (clear of the HUD and the banner strip) and puts it in place.
// The part of the screen the HUD and the banner strip take (fractions), kept clear by the framing.
platform::ScreenInsets RaftSafeInsets();

void FrameRaft(platform::Engine& engine, characters::CustomCameraFollow& follow,
               const core::RaftLayout& layout, const std::vector<int>& laneSlots);

}  // namespace driftwood::scenes
