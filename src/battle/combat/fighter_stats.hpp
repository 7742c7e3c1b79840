// FighterStats: a fighter's own health, health pool and damage, for fighters whose numbers are
// not run-wide shared values (bot and enemy crew). The combat, equipment and health-bar refs of the
// fighter point here; the values live as long as the fighter's object.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::battle {

class FighterStats : public platform::Component {
  public:
    platform::SharedInt health{"health", 100};
    platform::SharedInt healthPool{"healthPool", 100};
    platform::SharedInt damage{"damage", 10};
};

}  // namespace driftwood::battle
