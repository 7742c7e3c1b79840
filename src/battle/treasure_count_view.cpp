// The treasure pile's coin count.
#include "battle/treasure_count_view.hpp"

#include <string>

#include "platform/ui/text.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::battle {

// Rewrites the text from the stack on every LateUpdate, so no change event is needed; without a
// stack it reads 0.
void TreasureCountView::LateUpdate() {
    if (!countText) return;
    const int count = stack ? stack->Count() : 0;
    countText->text = std::to_string(count);
}

}  // namespace driftwood::battle
