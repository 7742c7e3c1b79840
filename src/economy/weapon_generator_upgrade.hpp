// WeaponGeneratorUpgrade: the pad beside the weapon workshop that takes the player's gold, coin by
// coin, for the workshop's next level; the whole price is paid in about half a second.
//
// Contract: Init(record) (re)starts the payment, replacing one already running; the record is the
// workshop's. OnLevelUp is raised once the remaining price reaches 0 (the workshop listens).
#pragma once

#include "core/stack_data.hpp"
#include "core/weapon_generator_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"
#include "platform/signals/signal.hpp"

namespace driftwood::characters {
class OwnerController;
}
namespace driftwood::platform {
class Text;
}
namespace driftwood::stacks {
class StackController;
}

namespace driftwood::economy {

class WeaponGeneratorUpgrade : public platform::Component {
  public:
    // Coins piled on the pad at most; the rest of a dear price is paid but not shown.
    static constexpr int kShownCoins = 40;

    platform::Ref<platform::Text> amountText;
    platform::Ref<stacks::StackController> goldStack;
    platform::Signal<> OnLevelUp;
    int upgradeCost = 0;

    void Init(core::WeaponGeneratorData& data);
    characters::OwnerController* Owner() const;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    platform::Routine ReceiveGoldProgress();

    core::WeaponGeneratorData* _data = nullptr;
    platform::Ref<characters::OwnerController> _owner;
    core::StackData _goldData;
    platform::RoutineHandle _payment;
};

}  // namespace driftwood::economy
