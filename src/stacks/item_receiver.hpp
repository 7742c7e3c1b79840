// ItemReceiver: takes the player's carried items into its own stack, one every receive
// interval while the player stands in its volume (the trash bin is one). Other characters
// may stand inside; only the player hands anything over.
#pragma once
#include <vector>

#include "core/stack_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "stacks/bag_carrier.hpp"

namespace driftwood::platform {
class Routine;
}  // namespace driftwood::platform

namespace driftwood::stacks {

class StackController;

class ItemReceiver : public platform::Component {
  public:
    // Bound at the first frame to a fresh record of the receiver's own (never saved).
    platform::Ref<StackController> stack;
    float receiveInterval = 0.2f;

    // One landed item of any type from the character's bag into the stack, unless the bag is
    // empty or the stack full.
    void ReceiveItemFromCrew(BagCarrier& crew);
    // Characters inside, in order of entry (entries read empty once their character is gone).
    const std::vector<platform::Ref<BagCarrier>>& InsideCrews() const { return _insideCrews; }

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    platform::Routine ReceiveProgress();

    std::vector<platform::Ref<BagCarrier>> _insideCrews;
    core::StackData _stackData;
};

}  // namespace driftwood::stacks
