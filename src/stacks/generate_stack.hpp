// GenerateStack: puts down a new stack just above a target point and fills it with fresh
// items, which fly in from where they are made. The new stack's record is unsaved and lives
// on the stack's own object.
#pragma once
#include <memory>
#include <string>

#include "core/stack_item_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::stacks {

class StackController;

class GenerateStack : public platform::Component {
  public:
    static constexpr float kRaise = 0.2f;

    std::shared_ptr<core::StackItemData> itemData = std::make_shared<core::StackItemData>();
    platform::Ref<platform::GameObject> parent;  // empty: the scene root
    std::string itemStackTemplate;               // a template carrying a StackController
    int itemAmount = 0;

    // The new stack; null without a target or when the template has no stack.
    StackController* Do(platform::GameObject* targetPoint);
};

}  // namespace driftwood::stacks
