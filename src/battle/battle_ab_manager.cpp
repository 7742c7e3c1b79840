// Choosing the map layout.
#include "battle/battle_ab_manager.hpp"

#include "platform/objects/game_object.hpp"

namespace driftwood::battle {

void BattleAbManager::Start() {
    if (abBattleMap) abBattleMap->SetActive(isSample);
    if (defaultBattleMap) defaultBattleMap->SetActive(!isSample);
}

}  // namespace driftwood::battle
