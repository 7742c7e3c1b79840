// FactoryController: a building that makes one raw good (fish, wood or metal) out of nothing.
// Items appear hidden at the spawn point, show after a short real-time delay and fly onto the
// output stack until it is full; characters standing in the trigger volume are handed them one
// at a time, the player first while his bag has room, the bots inside at random otherwise.
//
// Contract:
// - Init(record) is called once by the world builder; the record lives in the world state and
//   outlives the factory. Init binds the output stack to record.stack and starts production and
//   hand-out, which run for the factory's life (a battle does not stop them).
// - Designer values are read at each use, so a changed shared value applies at the next item.
// - The output stack's capacity follows the stack-size upgrade level when one is set: its limit
//   is the base entry of stackLimits, its upgrade the difference to the level's entry.
#pragma once

#include <vector>

#include "core/factory_data.hpp"
#include "core/record_view.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/signal.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class Routine;
}  // namespace driftwood::platform

namespace driftwood::characters {
class CrewController;
}
namespace driftwood::stacks {
class StackController;
class StackItem;
}  // namespace driftwood::stacks

namespace driftwood::economy {

class RandomPositionSelector;

class FactoryController : public platform::Component, public core::RecordView<core::FactoryData> {
  public:
    // Real seconds between an item's creation (hidden) and its reveal onto the stack.
    platform::FloatRef itemGenerateDelay = platform::FloatRef::Constant(0.3f);
    // Game seconds between two generated items.
    platform::FloatRef generateInterval = platform::FloatRef::Constant(1.5f);
    // Game seconds between two items handed to characters.
    platform::FloatRef collectItemFrequency = platform::FloatRef::Constant(0.2f);
    // Where new items appear (as its children); empty: the factory's own object.
    platform::Ref<platform::GameObject> spawnPoint;
    platform::Ref<stacks::StackController> stack;
    // Where bots walk to inside the factory.
    platform::Ref<RandomPositionSelector> botTargetPosition;
    // Raised once per created item, while it is still hidden.
    platform::Signal<stacks::StackItem&> OnGenerateItem;

    // Output capacity by upgrade level (see the contract); no effect while either is unset.
    platform::SharedInt* stackSizeUpgradeIndex = nullptr;
    std::vector<int> stackLimits;

    core::FactoryData* data = nullptr;

    void Init(core::FactoryData& record) override;

    // The character to hand the next item to: the first owner inside (in order of entry) whose
    // bag has room, else any character inside drawn at random (full bags included; the caller
    // checks). Null when nobody is inside.
    characters::CrewController* SelectCrewToGiveItem();
    // Characters inside the trigger volume, in order of entry; one entry per entering collider.
    const std::vector<platform::Ref<characters::CrewController>>& InsideCrews() const { return _insideCrews; }

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    platform::Routine GenerateItemProgress();
    platform::Routine CollectItemProgress();
    void Reveal(const platform::Ref<stacks::StackItem>& item);
    void ApplyStackLimit();
    const std::string& ItemType() const;

    std::vector<platform::Ref<characters::CrewController>> _insideCrews;
    platform::Subscription _upgradeChanged;
};

}  // namespace driftwood::economy
