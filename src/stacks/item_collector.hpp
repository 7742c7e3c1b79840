// ItemCollector: gathers loose items of one type lying within reach into its stack, checking
// every collect interval. Items already taken (no longer collectable) are left alone, and
// items the stack has no room for stay on the ground, still collectable.
#pragma once
#include <string>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Routine;
class Collider;
}  // namespace driftwood::platform

namespace driftwood::stacks {

class StackController;

class ItemCollector : public platform::Component {
  public:
    std::string type;
    platform::Ref<StackController> stack;
    float detectionRange = 2.0f;
    float collectInterval = 0.1f;

    // One sweep of the search sphere, as the routine does it.
    void Collect();

    void Start() override;

  private:
    platform::Routine CollectProgress();

    std::vector<platform::Collider*> _found;  // reused between sweeps
};

}  // namespace driftwood::stacks
