// Making an item for the player.
#include "stacks/item_generator.hpp"

#include "platform/engine/engine.hpp"
#include "stacks/gold_receiver.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_item_factory.hpp"

namespace driftwood::stacks {

using namespace platform;

StackItem* ItemGenerator::GenerateItem() {
    GoldReceiver* owner = receiver.Get();
    // Checked before anything is made, so a missing receiver leaves no ownerless item behind in
    // the scene.
    if (!owner) return nullptr;
    // Parenting to this transform makes the item appear relative to the generator, at the
    // template's own offset, before the hand-over.
    StackItem& item = StationItemFactory::Make(engine(), itemData, &transform());
    owner->AddGold(&item);
    return &item;
}

}  // namespace driftwood::stacks
