// BagSizeUpgrade: turns a stack-size upgrade level into extra places on a carried stack, by
// feeding the stack's capacity term from a per-level table. The stack reads the term through a
// reference to a value this component owns, so both must live on the same character.
#pragma once
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::stacks {
class StackController;
}

namespace driftwood::characters {

class BagSizeUpgrade : public platform::Component {
  public:
    platform::Ref<stacks::StackController> stack;
    platform::SharedInt* upgradeIndex = nullptr;  // e.g. selfStackSizeUpgradeIndex
    std::vector<int> extraPerLevel;

    int Extra() const { return _extra.Value(); }

    void Start() override;
    void OnDestroy() override;

  private:
    void Apply();

    platform::SharedInt _extra{"bagExtraPlaces"};
    platform::Subscription _levelChanged;
};

}  // namespace driftwood::characters
