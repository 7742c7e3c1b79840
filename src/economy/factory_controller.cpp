// A factory: production onto the output stack and hand-out to the characters inside.
#include "economy/factory_controller.hpp"

#include <algorithm>
#include <memory>

#include "characters/crew_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/routines/routine.hpp"
#include "platform/services/random.hpp"
#include "platform/tweens/tweens.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_item_factory.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::economy {

using namespace platform;
using characters::CrewController;
using stacks::StackController;
using stacks::StackItem;

// Produces items onto an output stack and hands them to characters standing inside, as two
// independent endless routines started by Init. The producer creates a hidden item, and a delayed
// call later reveals it and adds it to the stack; the collector waits for landed items and moves
// them into bags. The stack is the only link between the two, so a full stack pauses production
// until the collector makes room. The trigger callbacks maintain the list from which the collector
// picks its receiver. The capacity is set before the stack is bound to its saved record.
void FactoryController::Init(core::FactoryData& record) {
    data = &record;
    _insideCrews.clear();
    StackController* output = stack.Get();
    if (!output) {
        Log::Error("FactoryController: no output stack on " + gameObject().name);
        return;
    }
    ApplyStackLimit();
    output->Init(record.stack);
    if (stackSizeUpgradeIndex)
        _upgradeChanged = stackSizeUpgradeIndex->OnChanged([this](const int&) { ApplyStackLimit(); });
    StartRoutine(GenerateItemProgress());
    StartRoutine(CollectItemProgress());
}

const std::string& FactoryController::ItemType() const {
    static const std::string none;
    return data ? data->itemData.type : none;
}

void FactoryController::ApplyStackLimit() {
    StackController* output = stack.Get();
    if (!output || !stackSizeUpgradeIndex || stackLimits.empty()) return;
    const int last = static_cast<int>(stackLimits.size()) - 1;
    // Clamping lets a level past the table keep the last entry. With limits 6, 8, 10, 12, level 2
    // gives a base of 6 plus an upgrade of 4, and level 7 counts as level 3, giving 6 plus 6.
    const int level = std::clamp(stackSizeUpgradeIndex->Value(), 0, last);
    output->itemLimit = IntRef::Constant(stackLimits.front());
    output->limitUpgrade =
        IntRef::Constant(stackLimits[static_cast<std::size_t>(level)] - stackLimits.front());
}

Routine FactoryController::GenerateItemProgress() {
    for (;;) {
        StackController* output = stack.Get();
        if (!output) co_return;
        // An item still waiting for its reveal is not on the stack yet and so is not counted here.
        // With the defaults an item is revealed after 0.3 seconds and the next check comes after
        // 1.5, so the pending one has normally been added by then.
        if (output->IsFull()) {
            co_await NextFrame();
            continue;
        }
        GameObject* spawn = spawnPoint ? spawnPoint.Get() : &gameObject();
        auto record = std::make_shared<core::StackItemData>();
        record->type = ItemType();
        StackItem& item = stacks::StationItemFactory::Make(engine(), std::move(record), &spawn->transform());
        item.gameObject().SetActive(false);
        OnGenerateItem.Raise(item);
        // Real time: an item already made still shows while an advertisement freezes the game.
        Tweens::DelayedCall(
            engine(), itemGenerateDelay.Value(), [this, ref = Ref<StackItem>(&item)] { Reveal(ref); },
            /*realtime=*/true)
            .SetLink(gameObject());
        co_await Wait(generateInterval.Value());
    }
}

void FactoryController::Reveal(const Ref<StackItem>& ref) {
    StackItem* item = ref.Get();
    // The item may have been destroyed during the delay; the Ref is then empty and there is
    // nothing to reveal.
    if (!item) return;
    item->gameObject().SetActive(true);
    item->transform().SetLocalPosition(glm::vec3(0.0f));
    auto fresh = std::make_shared<core::StackItemData>();
    fresh->type = ItemType();
    item->data = std::move(fresh);
    // A full stack refuses it and it stays on the spawn point; with the delay shorter than the
    // interval that cannot happen.
    if (StackController* output = stack.Get()) output->AddItem(item);
}

Routine FactoryController::CollectItemProgress() {
    for (;;) {
        co_await Until([this] {
            const StackController* output = stack.Get();
            return output && output->LandedCount() >= 1;
        });
        // Chosen anew for every item, so a player who walks in is preferred from the next item on.
        CrewController* receiver = SelectCrewToGiveItem();
        StackController* bag = receiver ? receiver->bagStack.Get() : nullptr;
        StackItem* item = nullptr;
        // The bag is checked before anything is taken, because the random draw may return a
        // character whose bag is full. An item thus never leaves the stack without a place to go.
        if (bag && !bag->IsFull()) item = stack->TakeLastItem(ItemType());
        if (!item) {
            // Nobody to serve this frame: look again on the next one.
            co_await NextFrame();
            continue;
        }
        bag->AddItem(item);
        // Waits only after a successful handover; failed attempts retry on the next frame instead.
        co_await Wait(collectItemFrequency.Value());
    }
}

CrewController* FactoryController::SelectCrewToGiveItem() {
    // A character destroyed inside never sends its exit; it can take nothing any more.
    std::erase_if(_insideCrews, [](const Ref<CrewController>& crew) { return !crew; });
    for (const Ref<CrewController>& crew : _insideCrews) {
        // The pointer needs no null check because the expired entries were erased just above.
        const StackController* bag = crew->bagStack.Get();
        if (crew->IsOwner() && bag && !bag->IsFull()) return crew.Get();
    }
    if (_insideCrews.empty()) return nullptr;
    // The draw is used directly as an index, so the upper bound has to be exclusive: with three
    // inside it must yield 0, 1 or 2.
    const int drawn = engine().random().Range(0, static_cast<int>(_insideCrews.size()));
    return _insideCrews[static_cast<std::size_t>(drawn)].Get();
}

void FactoryController::OnTriggerEnter(Collider& other) {
    if (auto* crew = stacks::StationTriggers::Character<CrewController>(other))
        _insideCrews.emplace_back(crew);
}

void FactoryController::OnTriggerExit(Collider& other) {
    auto* crew = stacks::StationTriggers::Character<CrewController>(other);
    if (!crew) return;
    auto it = std::find(_insideCrews.begin(), _insideCrews.end(), crew);
    // Removes a single entry, matching the one added per entering collider. A character with two
    // colliders inside is listed twice and stays eligible until both have left.
    if (it != _insideCrews.end()) _insideCrews.erase(it);
}

}  // namespace driftwood::economy
