// Gathering loose items into a stack.
#include "stacks/item_collector.hpp"

#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/routines/routine.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::stacks {

using namespace platform;

void ItemCollector::Start() {
    StartRoutine(CollectProgress());
}

// The wait comes first, so the first sweep runs one interval after Start. collectInterval is read
// again each round, so a changed value takes effect from the next wait.
Routine ItemCollector::CollectProgress() {
    for (;;) {
        co_await Wait(collectInterval);
        Collect();
    }
}

void ItemCollector::Collect() {
    StackController* own = stack.Get();
    if (!own) return;
    engine().physics().OverlapSphere(transform().Position(), detectionRange, _found);
    // References, not the query's pointers: an add may make a landing listener destroy things.
    std::vector<Ref<Collider>> found(_found.begin(), _found.end());
    for (const Ref<Collider>& ref : found) {
        Collider* collider = ref.Get();
        if (!collider || !collider->CompareTag(StationTriggers::kItemTag)) continue;
        StackItem* item = collider->gameObject().GetComponent<StackItem>();
        if (!item || !item->data->collectableFromGround || item->Type() != type) continue;
        // A refused add needs no handling: a full stack returns false before touching the item, so
        // it stays where it lies and a later sweep offers it again.
        own->AddItem(item);
    }
}

}  // namespace driftwood::stacks
