// The duel's world in the match scene "Game": the sea, one small deck with a counter at each end
// (the player's near the camera, the rival's far), both captains in their colours with their back
// stacks, the goods, and the fixed camera that frames the whole deck above the banner strip.
#pragma once
#include <string>

#include "frontend/duel_settings.hpp"
#include "frontend/game_settings.hpp"

namespace driftwood::platform {
class Camera;
class Engine;
class GameObject;
}  // namespace driftwood::platform
namespace driftwood::frontend {
class DuelCaptain;
class DuelGoods;
class DuelPlayerInput;
class DuelRivalController;
}  // namespace driftwood::frontend

namespace driftwood::scenes {

struct DuelWorld {
    frontend::DuelCaptain* blue = nullptr;
    frontend::DuelCaptain* red = nullptr;
    frontend::DuelPlayerInput* playerInput = nullptr;
    frontend::DuelRivalController* rival = nullptr;
    frontend::DuelGoods* goods = nullptr;
    platform::Camera* camera = nullptr;
};

// Builds the world under `root`; the rival's name floats over his head.
DuelWorld BuildDuelWorld(platform::GameObject& root, const frontend::DuelSettings& duel,
                         const frontend::GameSettings& game, const std::string& rivalName);

// The rising "+n" over the rival's counter (a world text), registered with the front-end templates.
inline constexpr const char* kDuelGainTemplate = "DuelGain";
void BuildDuelGain(platform::GameObject& root);

}  // namespace driftwood::scenes
