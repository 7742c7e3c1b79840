// Channel<Args...>: a named event channel asset (battle start, order complete, unlock slot...).
//
// Channels are created once per run by the content loader and found by name in the SignalRegistry, so
// every component that names a channel holds the same object; they are neither copied nor moved.
// Register returns a Subscription that unregisters when it dies (keep it as a member). Raise follows
// the Signal rules: connection order, snapshot walk, nested raises allowed.
//
// The game declares its own payload kinds the same way, e.g.
//   using StackItemChannel = platform::Channel<stacks::StackItem*>;
//   using ObjectChannel    = platform::Channel<objects::ObjectHandle>;
// (the payload type is the game's choice; this layer knows no game types).
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/signals/signal.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {

template <class... Args>
class Channel {
  public:
    using Listener = typename Signal<Args...>::Listener;

    explicit Channel(std::string name = {}) : _name(std::move(name)) {}
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    const std::string& Name() const { return _name; }

    void Raise(Args... args) { _signal.Raise(args...); }
    [[nodiscard]] Subscription Register(Listener listener) { return _signal.Connect(std::move(listener)); }

    // Unregisters a listener of this channel and empties the subscription. A subscription from another
    // channel is left untouched and false is returned.
    bool Unregister(Subscription& subscription) {
        if (!subscription.BelongsTo(_signal.Core())) return false;
        subscription.Reset();
        return true;
    }

    std::size_t ListenerCount() const { return _signal.ListenerCount(); }

  private:
    std::string _name;
    Signal<Args...> _signal;
};

using SignalChannel = Channel<>;
using IntChannel = Channel<int>;
using BoolChannel = Channel<bool>;

}  // namespace driftwood::platform
