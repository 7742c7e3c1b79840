// Handing a free pile's coins to the player.
#include "stacks/free_stack_controller.hpp"

#include "core/item_types.hpp"
#include "platform/routines/routine.hpp"
#include "stacks/gold_receiver.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::stacks {

using namespace platform;

GoldReceiver* FreeStackController::Owner() const {
    return _owner.Get();
}

void FreeStackController::Start() {
    StartRoutine(FreeStackProgress());
}

Routine FreeStackController::FreeStackProgress() {
    for (;;) {
        // Waiting first means that the continue below also gives up a frame; otherwise an empty
        // pile would keep the loop spinning without end.
        co_await NextFrame();
        // Both references are resolved again each round, since the pile or the player may have
        // gone during the wait.
        StackController* pile = stack.Get();
        GoldReceiver* owner = _owner.Get();
        const int landed = pile ? pile->LandedCount() : 0;
        if (landed == 0 || !owner) continue;
        owner->AddGold(pile->TakeLastItem(core::ItemTypes::Gold));
        // Whole seconds on purpose: the pause only comes after the last coin.
        co_await Wait(static_cast<double>(1 / landed));
    }
}

void FreeStackController::OnTriggerEnter(Collider& other) {
    if (auto* owner = StationTriggers::Character<GoldReceiver>(other)) _owner = owner;
}

void FreeStackController::OnTriggerExit(Collider& other) {
    if (StationTriggers::Character<GoldReceiver>(other)) _owner.Reset();
}

}  // namespace driftwood::stacks
