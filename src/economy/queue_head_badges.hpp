// QueueHeadBadges: shows the floating badges of the item at the head of a queue only (the client
// ship the store's counter serves, the candidate the hiring dock takes gold for) and keeps the
// ones waiting behind hidden, so queues side by side never pile their badges on one another.
// The badges start hidden in the queued item's template; this shows one at a time. Visual only.
#pragma once
#include <functional>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::platform {
class GameObject;
}
namespace driftwood::stacks {
class StackController;
class StackItem;
}  // namespace driftwood::stacks

namespace driftwood::economy {

class QueueHeadBadges : public platform::Component {
  public:
    platform::Ref<stacks::StackController> queue;
    // The badge object of a queued item (empty: it has none).
    std::function<platform::GameObject*(stacks::StackItem&)> badgesOf;
    // Called each frame the head's badges show, to lay them out.
    std::function<void(stacks::StackItem&)> arrange;
    // While true no badge shows: a battle's wide shot leaves the sea lanes at the screen's edge.
    const platform::SharedBool* hiddenWhile = nullptr;

    void LateUpdate() override;

  private:
    platform::Ref<platform::GameObject> _shown;  // the head's badges, shown last frame
};

}  // namespace driftwood::economy
