// Battle set-up for the raft scene: the stage (battle grid, the enemy raft's spawn and park
// points, the approach camera and the wide fight camera), the chapter map screen with its
// wiring, and the damage overlay. What an editor's scene file would hold for battles.
#pragma once

namespace driftwood::platform {
class Engine;
class GameObject;
}  // namespace driftwood::platform
namespace driftwood::core {
class GameManager;
}
namespace driftwood::battle {
class BattleMapController;
}

namespace driftwood::scenes {

// Before the scene root wakes: fills the root's battle fields. `raft` is the player's raft,
// `leftRail` the rail the fight switches off (the enemy raft parks beside it).
void BuildBattleStage(platform::Engine& engine, core::GameManager& gm, platform::GameObject& raft,
                      platform::GameObject& leftRail);

// After the scene root woke (the world state is loaded).
battle::BattleMapController* BuildBattleMap(platform::Engine& engine, core::GameManager& gm);

}  // namespace driftwood::scenes
