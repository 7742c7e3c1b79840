// TreasureCountView: the coin count over an enemy raft's treasure pile, kept in step with it.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Text;
}
namespace driftwood::stacks {
class StackController;
}

namespace driftwood::battle {

class TreasureCountView : public platform::Component {
  public:
    platform::Ref<stacks::StackController> stack;
    platform::Ref<platform::Text> countText;

    void LateUpdate() override;
};

}  // namespace driftwood::battle
