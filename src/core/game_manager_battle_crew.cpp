// The battle's orders to the hired crew. Bot crew do not exist yet in this build (no hiring):
// nothing to order.
#include "core/game_manager.hpp"

namespace driftwood::core {

void GameManager::OrderCrewToBattle() {}
void GameManager::SendCrewHome() {}
void GameManager::StopCrewAttacks() {}
void GameManager::StartCrewFarming() {}

}  // namespace driftwood::core
