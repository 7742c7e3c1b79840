// BagSizeUpgrade: turns a stack-size upgrade level into extra places on a carried stack, by
// feeding the stack's capacity term from a per-level table. The stack reads the term through a
// reference to a value this component owns, so both must live on the same character.
//
// Contract: Attach binds the term at once, so a saved bag loaded right after the character is
// built (before its first frame) is measured against its upgraded limit, not the base one.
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

    // Sets the fields and binds the stack's capacity term to the current level (and later ones).
    void Attach(stacks::StackController& bag, platform::SharedInt* level, std::vector<int> perLevel);
    int Extra() const { return _extra.Value(); }

    void Start() override;
    void OnDestroy() override;

  private:
    void Bind();
    void Apply();

    platform::SharedInt _extra{"bagExtraPlaces"};
    platform::Subscription _levelChanged;
    const platform::SharedInt* _boundTo = nullptr;
    bool _bound = false;
};

}  // namespace driftwood::characters
