// CrewHRItem: one crew candidate's boat on a hiring platform (itself a stack item of type
// "CrewHRItem"). Coins paid land on the boat; the last one starts the candidate's join: a second
// later the candidate becomes a bot crew member, hops onto the raft and walks to crew spawn point 0.
//
// Contract:
// - Init(record) keeps the record (shared with the platform's list) and shows the remaining price.
// - The join routine belongs to the boat and ends with it; a bot still walking on the boat's behalf
//   when the boat is destroyed is stopped, so it never keeps an old walking direction.
// - Joining() is true from the last coin until the crew member exists: the platform counts these
//   against the free crew places.
#pragma once

#include <functional>
#include <memory>

#include "core/crew_hr_item_data.hpp"
#include "core/stack_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::platform {
class Routine;
class GameObject;
}  // namespace driftwood::platform
namespace driftwood::stacks {
class StackController;
class StackItem;
}  // namespace driftwood::stacks

namespace driftwood::economy {

class BotCrewController;
class OrderItemView;

class CrewHRItem : public platform::Component {
  public:
    static constexpr float kJoinDelay = 1.0f;
    static constexpr float kHopSeconds = 0.6f;
    static constexpr float kSpawnOffset = 0.2f;

    std::shared_ptr<core::CrewHRItemData> data;
    platform::Ref<stacks::StackController> goldStack;
    platform::Ref<OrderItemView> itemView;
    platform::SignalChannel* crewGenerateEvent = nullptr;
    core::DataManager* dataManager = nullptr;
    platform::Ref<platform::GameObject> crewDummy;
    // Where the new crew member lands on the raft (the platform's boarding point); empty: the
    // dummy's place.
    platform::Ref<platform::GameObject> boardingPoint;
    // Called once the new crew member reached its spawn point (the chapter map's refresh).
    std::function<void()> onCrewJoined;

    void Init(std::shared_ptr<core::CrewHRItemData> crewData);
    void UpdatePrice();
    // One paid coin.
    void Take(stacks::StackItem* item);
    bool Joining() const { return _joining; }

    void OnDestroy() override;

  private:
    platform::Routine JoinToBoatProgress();

    bool _joining = false;
    core::StackData _goldData;
    platform::Ref<BotCrewController> _walkingBot;
};

}  // namespace driftwood::economy
