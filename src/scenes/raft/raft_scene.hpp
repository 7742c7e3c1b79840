// The raft scene: the sea, the raft with its slots and crew spawn points, the ground gold,
// the player and camera, the HUD, the publisher layer, and the GameManager that builds the
// saved world on top of them.
#pragma once

#include "scenes/scene_catalog.hpp"

namespace driftwood::scenes {

void BuildRaftScene(platform::Engine& engine, const SceneSettings& settings);

}  // namespace driftwood::scenes
