// Battle set-up for the raft scene: the stage (battle grid, the enemy raft's spawn and park
// points, the approach camera and the wide fight camera), the chapter map screen with its
// wiring, and the damage overlay. What an editor's scene file would hold for battles.
#pragma once
#include <array>
#include <glm/vec3.hpp>
#include <utility>

#include "platform/camera/frustum_fit.hpp"

namespace driftwood::platform {
class Engine;
class GameObject;
}  // namespace driftwood::platform
namespace driftwood::game {
class GameManager;
}
namespace driftwood::battle {
class BattleFlow;
class BattleMapController;
}  // namespace driftwood::battle

namespace driftwood::scenes {

// Where the enemy raft parks for a fight: off our left rail (x = -6.25), its open side toward us.
inline constexpr glm::vec3 kBattleParkPoint{-10.45f, 0.0f, 0.0f};

// The two decks a battle's wide shot keeps whole on screen (low and high corners, world space):
// our side of the fight, then the parked enemy raft's.
std::array<std::pair<glm::vec3, glm::vec3>, 2> BattleDecks();
// The part of the screen the wide shot keeps clear: the HUD with the battle strip under it, the
// banner strip.
platform::ScreenInsets BattleSafeInsets();

// Before the scene root wakes: fills the battle flow's stage fields. `raft` is the player's raft,
// `leftRail` the rail the fight switches off (the enemy raft parks beside it).
void BuildBattleStage(platform::Engine& engine, battle::BattleFlow& flow, platform::GameObject& raft,
                      platform::GameObject& leftRail);

// After the scene root woke (the world state is loaded).
battle::BattleMapController* BuildBattleMap(platform::Engine& engine, game::GameManager& gm);

}  // namespace driftwood::scenes
