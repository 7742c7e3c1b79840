// The workshop's upgrade pad.
#include "economy/weapon_generator_upgrade.hpp"

#include <algorithm>
#include <string>

#include "characters/owner_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/ui/text.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::economy {

using namespace platform;
using characters::OwnerController;

characters::OwnerController* WeaponGeneratorUpgrade::Owner() const {
    return _owner.Get();
}

// Runs for each level that has a price. The amount comes from the record, so a partly paid price
// resumes where it stood. The old payment routine is stopped first, otherwise two would draw coins
// at once.
void WeaponGeneratorUpgrade::Init(core::WeaponGeneratorData& data) {
    _data = &data;
    if (stacks::StackController* pile = goldStack.Get()) pile->Init(_goldData);
    if (Text* text = amountText.Get()) text->text = std::to_string(data.unlockGoldAmount);
    upgradeCost = data.unlockGoldAmount;
    StopRoutine(_payment);
    _payment = StartRoutine(ReceiveGoldProgress());
}

Routine WeaponGeneratorUpgrade::ReceiveGoldProgress() {
    for (;;) {
        // The whole price in about half a second; a free level still paces itself.
        const double tick = upgradeCost > 0 ? 0.5 / static_cast<double>(upgradeCost) : 0.5;
        const double from = engine().time().time;
        co_await Wait(tick);
        OwnerController* owner = _owner.Get();
        if (!owner || !_data || _data->unlockGoldAmount <= 0) continue;
        // A wait never ends inside its frame: a price of more coins than half a second has frames
        // takes every tick that fell in the frame, or a dear level would keep the player a minute.
        const int due = std::max(1, static_cast<int>((engine().time().time - from) / tick));
        for (int i = 0; i < due && _data->unlockGoldAmount > 0; ++i) {
            stacks::StackItem* coin = owner->TakeGold();
            if (!coin) break;
            _data->unlockGoldAmount -= 1;
            stacks::StackController* pile = goldStack.Get();
            // The pad shows a pile, not every coin of a dear level.
            if (!pile || pile->Count() >= kShownCoins || !pile->AddItem(coin))
                engine().Destroy(&coin->gameObject());
        }
        if (Text* text = amountText.Get()) text->text = std::to_string(_data->unlockGoldAmount);
        if (_data->unlockGoldAmount == 0) {
            if (stacks::StackController* pile = goldStack.Get()) pile->Clear();
            OnLevelUp.Raise();
        }
    }
}

void WeaponGeneratorUpgrade::OnTriggerEnter(Collider& other) {
    if (auto* owner = stacks::StationTriggers::Character<OwnerController>(other)) _owner = owner;
}

// Only the remembered owner's exit clears the reference, which stops payment at the next tick.
void WeaponGeneratorUpgrade::OnTriggerExit(Collider& other) {
    if (auto* owner = stacks::StationTriggers::Character<OwnerController>(other); owner && _owner == owner)
        _owner.Reset();
}

}  // namespace driftwood::economy
