// PlayerRaftInfoHandler: the player's own raft on the chapter map, with the size of the player's
// side (hired crew + the player) to compare with each enemy raft.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::platform {
class Text;
}

namespace driftwood::battle {

class PlayerRaftInfoHandler : public platform::Component {
  public:
    platform::Ref<platform::Text> crewCountInfo;
    platform::Ref<platform::GameObject> borderObject;
    const core::DataManager* dataManager = nullptr;
    bool isSample = false;

    void UpdateCrewCountInfo();
};

}  // namespace driftwood::battle
