// TreasureCountView: the coin count over an enemy raft's treasure pile, kept in step with it. The
// label goes once the pile is empty: a "0" over a raft being sunk would float on the water.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class GameObject;
class Text;
}  // namespace driftwood::platform
namespace driftwood::stacks {
class StackController;
}

namespace driftwood::battle {

class TreasureCountView : public platform::Component {
  public:
    platform::Ref<stacks::StackController> stack;
    platform::Ref<platform::Text> countText;
    platform::Ref<platform::GameObject> label;  // the badge that holds the count

    void LateUpdate() override;
};

}  // namespace driftwood::battle
