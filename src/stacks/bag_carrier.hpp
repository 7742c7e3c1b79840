// BagCarrier: what transfer stations see of a character that carries a bag stack. The character
// itself (characters/CrewController) sits above stacks and derives from this.
#pragma once
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::stacks {

class StackController;

class BagCarrier : public platform::Component {
  public:
    platform::Ref<StackController> bagStack;

    // The player's own character (not a bot).
    bool IsOwner() const { return _isOwner; }

  protected:
    bool _isOwner = false;
};

}  // namespace driftwood::stacks
