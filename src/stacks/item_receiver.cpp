// Taking items from the player's bag.
#include "stacks/item_receiver.hpp"

#include <algorithm>

#include "platform/routines/routine.hpp"
#include "stacks/bag_carrier.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::stacks {

using namespace platform;

void ItemReceiver::Start() {
    _insideCrews.clear();
    // The stack keeps a pointer to _stackData rather than a copy, so this component has to live as
    // long as the stack uses it.
    if (StackController* own = stack.Get()) own->Init(_stackData);
    StartRoutine(ReceiveProgress());
}

Routine ItemReceiver::ReceiveProgress() {
    for (;;) {
        co_await Wait(receiveInterval);
        // A copy: a handover can make a character leave the volume mid-walk.
        const auto inside = _insideCrews;
        for (const auto& ref : inside)
            if (BagCarrier* crew = ref.Get(); crew && crew->IsOwner()) ReceiveItemFromCrew(*crew);
    }
}

void ItemReceiver::ReceiveItemFromCrew(BagCarrier& crew) {
    StackController* own = stack.Get();
    StackController* bag = crew.bagStack.Get();
    // Every check comes before the take, because TakeLastItem removes the item from the bag at
    // once and a full stack would then refuse it, leaving it in neither. Items still flying into
    // the bag are not in LandedCount.
    if (!own || !bag || bag->LandedCount() < 1 || own->IsFull()) return;
    // If no landed entry has a live item, TakeLastItem returns null and AddItem refuses it.
    own->AddItem(bag->TakeLastItem());
}

void ItemReceiver::OnTriggerEnter(Collider& other) {
    if (auto* crew = StationTriggers::Character<BagCarrier>(other)) _insideCrews.emplace_back(crew);
}

void ItemReceiver::OnTriggerExit(Collider& other) {
    auto* crew = StationTriggers::Character<BagCarrier>(other);
    if (!crew) return;
    auto it = std::find(_insideCrews.begin(), _insideCrews.end(), crew);
    if (it != _insideCrews.end()) _insideCrews.erase(it);
}

}  // namespace driftwood::stacks
