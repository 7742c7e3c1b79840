// Badges of a queue's head only.
#include "economy/queue_head_badges.hpp"

#include "platform/objects/game_object.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/stack_update_item.hpp"

namespace driftwood::economy {

using namespace platform;

void QueueHeadBadges::LateUpdate() {
    stacks::StackController* line = queue.Get();
    // The first moored one, else the first still sailing in (a restored queue sails in again).
    stacks::StackItem* head = nullptr;
    if (line && !line->Items().empty())
        head = line->Items().front().Get();
    else if (line && !line->UpdateItems().empty())
        head = line->UpdateItems().front().item.Get();
    GameObject* badges =
        head && badgesOf && !(hiddenWhile && hiddenWhile->Value()) ? badgesOf(*head) : nullptr;
    if (GameObject* shown = _shown.Get(); shown && shown != badges) shown->SetActive(false);
    _shown = badges;
    if (!badges) return;
    if (!badges->activeSelf()) badges->SetActive(true);
    if (arrange) arrange(*head);
}

}  // namespace driftwood::economy
