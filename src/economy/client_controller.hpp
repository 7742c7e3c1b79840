// ClientController: one client ship queued at a store (itself the queue stack's item of type
// "Client"). It shows its order as badges above it, takes delivered goods into its basket and
// sinks a step for every item that lands there, and makes the gold it pays.
//
// Contract:
// - Init(record) is called once by the store. The ship shares the record with the store's list
//   (the store drops it when the ship sails away; the ship keeps it until it is destroyed) and
//   stores itself as the record's view. The basket is bound to record->stack.
// - Each badge shares its Product with record->orderList, so delivering lowers the order itself.
// - The basket's landing notification is wired to AddWeightToShip by the template.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "core/client_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/resources/template.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class GameObject;
class ParticleSystem;
}  // namespace driftwood::platform
namespace driftwood::stacks {
class StackController;
class StackItem;
}  // namespace driftwood::stacks

namespace driftwood::economy {

class OrderItemView;

class ClientController : public platform::Component {
  public:
    // The sinking steps add up to this depth less sinkLimit over a whole order.
    static constexpr float kFullSinkDepth = 0.44f;

    std::shared_ptr<core::ClientData> data;
    // Parent of the badges; empty: this object.
    platform::Ref<platform::GameObject> orderListParent;
    // Builds one badge (an OrderItemView at its root, a RectTransform for its place).
    platform::Template orderItemTemplate;
    // Canvas offset from one badge to the one before it: the last line sits at the badge
    // template's own place, earlier lines step away from it (upward by default).
    glm::vec2 orderItemStep{0.0f, -104.0f};
    // The basket.
    platform::Ref<stacks::StackController> stack;
    float sinkLimit = 0.2f;
    // Seconds of one sinking step.
    float sinkDuration = 0.2f;
    // What sinks (the hull with its basket); empty: this object. Kept apart from the queue's
    // placing so re-placing the queue never lifts a loaded ship.
    platform::Ref<platform::GameObject> sinkTarget;
    platform::Ref<platform::ParticleSystem> orderCompletedEmoji;

    void Init(std::shared_ptr<core::ClientData> record);

    // Puts each item into the basket, in order, and counts it against the first badge of its
    // type. An item the basket refuses (full) still counts, and is gone.
    void AddToBaset(const std::vector<stacks::StackItem*>& items);
    // One sinking step down from the depth reached so far.
    void AddWeightToShip();
    // data->paymentGold new "Gold" coins under the ship, for the payment stack.
    std::vector<stacks::StackItem*> Pay();
    void PlayOrderCompleteEffect();

    const std::vector<platform::Ref<OrderItemView>>& Views() const { return _views; }
    float SinkValuePerItem() const { return _sinkValuePerItem; }

  private:
    platform::GameObject& SinkObject();

    std::vector<platform::Ref<OrderItemView>> _views;
    float _sinkValuePerItem = 0.0f;
    float _restHeight = 0.0f;
    float _sunk = 0.0f;
    platform::Tween _sinking;
};

}  // namespace driftwood::economy
