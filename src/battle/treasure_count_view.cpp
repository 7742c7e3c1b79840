// The treasure pile's coin count.
#include "battle/treasure_count_view.hpp"

#include <string>

#include "platform/objects/game_object.hpp"
#include "platform/ui/text.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::battle {

// Copies the stack's count into the text on every late update, but switches the badge only when
// its state must change; a missing stack counts as 0.
void TreasureCountView::LateUpdate() {
    const int count = stack ? stack->Count() : 0;
    if (platform::GameObject* badge = label.Get(); badge && badge->activeSelf() != (count > 0))
        badge->SetActive(count > 0);
    if (countText) countText->text = std::to_string(count);
}

}  // namespace driftwood::battle
