// The workshop's upgrade pad.
#include "economy/weapon_generator_upgrade.hpp"

#include <string>

#include "characters/owner_controller.hpp"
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
        co_await Wait(upgradeCost > 0 ? 0.5 / static_cast<double>(upgradeCost) : 0.5);
        OwnerController* owner = _owner.Get();
        // Once the amount is zero no more coins are taken and the level-up is not raised again.
        // The loop idles until Init brings the next price.
        if (!owner || !_data || _data->unlockGoldAmount <= 0) continue;
        stacks::StackItem* coin = owner->TakeGold();
        if (!coin) continue;
        // Paid off in the record coin by coin, so leaving the pad halfway keeps what was paid: 30
        // coins towards 100 leave 70.
        _data->unlockGoldAmount -= 1;
        if (stacks::StackController* pile = goldStack.Get()) pile->AddItem(coin);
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
