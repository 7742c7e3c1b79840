// GenerateItem: drops one loose item just above a target point (a collector of its type may
// pick it up when the pattern makes it collectable). The item gets the "Item" tag and a small
// trigger volume, so collectors can find it.
#pragma once
#include <memory>

#include "core/stack_item_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::stacks {

class StackItem;

class GenerateItem : public platform::Component {
  public:
    static constexpr float kRaise = 0.2f;
    static constexpr float kLooseRadius = 0.25f;

    std::shared_ptr<core::StackItemData> itemData = std::make_shared<core::StackItemData>();
    platform::Ref<platform::GameObject> parent;  // empty: the scene root

    // The item made, with a record of its own copied from the pattern; null without a target.
    StackItem* Do(platform::GameObject* targetPoint);
};

}  // namespace driftwood::stacks
