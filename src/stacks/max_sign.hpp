// MaxSign: shows a "MAX" sign over a stack exactly while the stack is full. Checked on the
// first frame, whenever Refresh is called, and after every frame's moves, so landings, takes
// and upgrades that raise the limit all show at once.
#pragma once
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::stacks {

class StackController;

class MaxSign : public platform::Component {
  public:
    platform::Ref<StackController> stack;  // empty: the stack on the parent object
    platform::Ref<platform::GameObject> signObject;

    void Refresh();

    void Start() override;
    void LateUpdate() override;
};

}  // namespace driftwood::stacks
