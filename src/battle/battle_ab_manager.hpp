// BattleAbManager: shows the chapter map layout of the player's "battle" sample.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::battle {

class BattleAbManager : public platform::Component {
  public:
    platform::Ref<platform::GameObject> abBattleMap;
    platform::Ref<platform::GameObject> defaultBattleMap;
    bool isSample = false;

    void Start() override;
};

}  // namespace driftwood::battle
