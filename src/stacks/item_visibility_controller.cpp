// Item visibility reactions.
#include "stacks/item_visibility_controller.hpp"

#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::stacks {

// Only the object's active flag changes here. The stack's lists and records are not touched, so a
// hidden item still takes up capacity.
void ItemVisibilityController::HideItem(StackItem& item) {
    item.gameObject().SetActive(false);
}

void ItemVisibilityController::ShowItem(StackItem& item) {
    item.gameObject().SetActive(true);
}

void ItemVisibilityController::KillItem(StackItem& item) {
    engine().Destroy(&item.gameObject());
}

}  // namespace driftwood::stacks
