// GoldReceiver: where stations send the player's gold. The player's character
// (characters/OwnerController) sits above stacks and derives from this.
#pragma once
#include "platform/objects/component.hpp"

namespace driftwood::stacks {

class StackItem;

class GoldReceiver : public platform::Component {
  public:
    // A coin handed to the player: it flies to the player and becomes count on landing.
    virtual void AddGold(StackItem* item) = 0;
};

}  // namespace driftwood::stacks
