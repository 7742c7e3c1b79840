// ItemGenerator: makes one item out of nothing and hands it to the player's gold landing
// stack (a reward of coins); `receiver`, the player, is set by whoever places the generator. Every item made
// shares the generator's own pattern record.
#pragma once
#include <memory>

#include "core/stack_item_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "stacks/gold_receiver.hpp"

namespace driftwood::stacks {

class StackItem;

class ItemGenerator : public platform::Component {
  public:
    std::shared_ptr<core::StackItemData> itemData = std::make_shared<core::StackItemData>();
    platform::Ref<GoldReceiver> receiver;

    // The item made, or null when there is no player (yet, or any more).
    StackItem* GenerateItem();
};

}  // namespace driftwood::stacks
