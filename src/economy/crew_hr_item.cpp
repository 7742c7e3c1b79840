// A crew candidate's boat: payment and joining the raft.
#include "economy/crew_hr_item.hpp"

#include "core/data_manager.hpp"
#include "core/item_types.hpp"
#include "economy/bot_crew_controller.hpp"
#include "economy/order_item_view.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/routines/routine.hpp"
#include "platform/tweens/tweens.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::economy {

using namespace platform;

// Runs one candidate's boat from payment to the handover of a new crew member. Init links the
// shared record and this boat to each other and shows the remaining price; Take then lowers that
// price coin by coin and starts the join routine when it reaches zero. The routine creates the
// bot, lets it hop aboard and walks it to the spawn point, waiting at each stage. Since the boat
// owns the routine, the bot being walked is kept in a field that OnDestroy can reach.
void CrewHRItem::Init(std::shared_ptr<core::CrewHRItemData> crewData) {
    data = std::move(crewData);
    data->view = this;
    if (stacks::StackController* pile = goldStack.Get()) pile->Init(_goldData);
    UpdatePrice();
}

void CrewHRItem::UpdatePrice() {
    if (!data) return;
    if (OrderItemView* view = itemView.Get())
        view->Init(std::make_shared<core::Product>(core::Product{core::ItemTypes::Gold, data->payment}));
}

void CrewHRItem::Take(stacks::StackItem* item) {
    if (!data || !item) return;
    // The badge counts down its own Product, filled with a copy of the payment in UpdatePrice, so
    // both numbers must drop by one here to stay equal.
    data->payment -= 1;
    if (OrderItemView* view = itemView.Get()) view->Decrease();
    if (stacks::StackController* pile = goldStack.Get()) pile->AddItem(item);
    if (data->payment == 0 && !_joining) {
        _joining = true;
        StartRoutine(JoinToBoatProgress());
    }
}

Routine CrewHRItem::JoinToBoatProgress() {
    co_await Wait(kJoinDelay);
    core::RecordView<core::BotCrewData>* view = dataManager ? dataManager->CreateCrewData() : nullptr;
    // Cleared in the same step that creates the crew member, with no wait between, so the platform
    // never sees the candidate as neither joining nor hired.
    _joining = false;
    auto* bot = dynamic_cast<BotCrewController*>(view);
    if (!bot) co_return;
    // Read before the dummy is destroyed below, because the bot takes over its exact place.
    const glm::vec3 onBoat = crewDummy ? crewDummy->transform().Position() : transform().Position();
    bot->transform().SetPosition(onBoat);
    if (crewDummy) engine().Destroy(crewDummy.Get());
    if (crewGenerateEvent) crewGenerateEvent->Raise();

    // The rail stands between the boat and the deck: the new hand hops over it, carried by the
    // tween rather than the physics (kinematic while in the air).
    if (GameObject* landing = boardingPoint.Get()) {
        Rigidbody* body = bot->GetComponent<Rigidbody>();
        if (body) body->isKinematic = true;
        Ref<BotCrewController> hopper = bot;
        // Shared: the tween may outlive this routine (the boat can go first).
        auto landed = std::make_shared<bool>(false);
        Tweens::Jump(bot->transform(), landing->transform().Position(), 1.0f, kHopSeconds)
            .SetLink(bot->gameObject())
            .OnKill([landed] { *landed = true; });
        // The raw pointer stays valid because this routine's own frame holds `landed` throughout
        // the wait.
        const bool* done = landed.get();
        co_await Until([done] { return *done; });
        // The tween is linked to the bot, so destroying the bot in mid-air also ends the wait; the
        // body must not be touched then.
        if (!hopper) co_return;
        if (body) body->isKinematic = false;
    }

    platform::Transform* spawn = dataManager->GetCrewSpawnPoint(0);
    if (!spawn) co_return;
    _walkingBot = bot;
    co_await bot->MoveToPositionProgress(spawn->Position(), kSpawnOffset);
    _walkingBot.Reset();
    if (onCrewJoined) onCrewJoined();
}

void CrewHRItem::OnDestroy() {
    if (BotCrewController* bot = _walkingBot.Get()) bot->ClearDirection();
}

}  // namespace driftwood::economy
