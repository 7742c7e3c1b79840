// StackItem: the scene side of one StackItemData record (a coin, a log, a client ship...).
// The record is shared with the StackData of the stack that holds the item, so flags set
// here are what gets saved.
#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "core/stack_item_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/signal.hpp"
#include "platform/tweens/sequence.hpp"

namespace driftwood::stacks {

class StackController;
class StackItem;

// Channel asset carrying a stack item (item generated, item trashed...).
using StackItemChannel = platform::Channel<StackItem*>;

class StackItem : public platform::Component {
  public:
    StackItem() : data(std::make_shared<core::StackItemData>()) {}

    // Never null: an item made without a record gets an empty one.
    std::shared_ptr<core::StackItemData> data;
    // Raised when the item is received into a stack while not received yet (new, or released by
    // the stack it left); the scene attaches its reactions.
    platform::Signal<> OnStacked;

    // Marks the record received (and no longer lying loose) and raises OnStacked; does nothing for a
    // record already received.
    void Receive();
    // The record is no longer received; called when the item leaves a stack.
    void Release();

    const std::string& Type() const { return data->type; }
    // The stack that holds the item, flying in or landed; null when outside every stack.
    StackController* Stack() const;

    // Scales to `multiply` times the current local scale and back, each half over `halfSeconds`.
    // A pulse still running is cut short first, so repeated landings never ratchet the scale up.
    void PlayLandingPulse(float multiply, float halfSeconds);

  private:
    friend class StackController;
    platform::Ref<StackController> _stack;
    platform::Sequence _pulse;
    glm::vec3 _pulseRestScale{1.0f};
};

}  // namespace driftwood::stacks
