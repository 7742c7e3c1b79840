// The player's side on the chapter map.
#include "battle/player_raft_info_handler.hpp"

#include <string>

#include "core/data_manager.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::battle {

// Writes the size of the player's side, counted as in InfoPanel so the two compare: 3 hired read
// 4, and no data manager reads 1. The border shows only outside the sample.
void PlayerRaftInfoHandler::UpdateCrewCountInfo() {
    const int side = (dataManager ? static_cast<int>(dataManager->crew.list.size()) : 0) + 1;
    if (crewCountInfo) crewCountInfo->text = std::to_string(side);
    if (borderObject) borderObject->SetActive(!isSample);
}

}  // namespace driftwood::battle
