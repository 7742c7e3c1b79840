// Subscription and SubscriptionBag.
#include "platform/signals/subscription.hpp"

#include <utility>

#include "platform/signals/signal_core.hpp"

namespace driftwood::platform {

// Ties a registration to a handle through a weak core reference and an id; destruction,
// reassignment and clearing a bag all end in Reset.
Subscription::~Subscription() {
    Reset();
}

Subscription::Subscription(Subscription&& other) noexcept
    : _core(std::move(other._core)), _id(std::exchange(other._id, 0)) {
    other._core.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Without this, the listener held so far would stay connected with no handle left to
        // remove it.
        Reset();
        _core = std::move(other._core);
        other._core.reset();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void Subscription::Reset() {
    std::shared_ptr<detail::SignalCore> core = _core.lock();
    const std::uint64_t id = _id;
    // Emptied before Disconnect, which may destroy the callback and whatever it captured; code
    // reaching this handle from there finds it already empty.
    _core.reset();
    _id = 0;
    if (core) core->Disconnect(id);
}

bool Subscription::Connected() const {
    std::shared_ptr<detail::SignalCore> core = _core.lock();
    return core && core->IsConnected(_id);
}

bool Subscription::BelongsTo(const detail::SignalCore* core) const {
    std::shared_ptr<detail::SignalCore> mine = _core.lock();
    // An unused signal's core and an empty subscription's are both null, so the pointers alone
    // would match.
    return core != nullptr && mine.get() == core;
}

void SubscriptionBag::Add(Subscription subscription) {
    _subscriptions.push_back(std::move(subscription));
}

void SubscriptionBag::Clear() {
    // Explicit loop so listeners are unregistered in the order they were added.
    for (Subscription& subscription : _subscriptions) subscription.Reset();
    _subscriptions.clear();
}

}  // namespace driftwood::platform
