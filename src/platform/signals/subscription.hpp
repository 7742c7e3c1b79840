// Subscription and SubscriptionBag: the handles that keep a listener registered.
//
// Every Connect/Register/OnChanged call returns a Subscription. The listener stays registered exactly
// as long as the Subscription lives (or until Reset), so a component that keeps its subscriptions as
// members is never called after it is destroyed. A Subscription only holds a weak reference to the
// signal's listener list: if the signal dies first, destroying the subscription does nothing.
// Move-only; a moved-from or default-constructed Subscription is empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace driftwood::platform {

namespace detail {
class SignalCore;
}

template <class... Args>
class Signal;

class Subscription {
  public:
    Subscription() = default;
    ~Subscription();

    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unregisters the listener now; the subscription becomes empty. Safe to call from inside a raise
    // (a listener not yet called in that raise is then not called) and after the signal died.
    void Reset();

    // True while the listener is registered on a living signal.
    bool Connected() const;

    // True when this subscription was made by the listener list `core` (used by Unregister to refuse a
    // subscription of another channel).
    bool BelongsTo(const detail::SignalCore* core) const;

  private:
    template <class... Args>
    friend class Signal;

    Subscription(std::weak_ptr<detail::SignalCore> core, std::uint64_t id)
        : _core(std::move(core)), _id(id) {}

    std::weak_ptr<detail::SignalCore> _core;
    std::uint64_t _id = 0;
};

// Many subscriptions with one owner, for components that listen to several things.
class SubscriptionBag {
  public:
    SubscriptionBag() = default;
    SubscriptionBag(SubscriptionBag&&) noexcept = default;
    SubscriptionBag& operator=(SubscriptionBag&&) noexcept = default;
    SubscriptionBag(const SubscriptionBag&) = delete;
    SubscriptionBag& operator=(const SubscriptionBag&) = delete;

    void Add(Subscription subscription);
    SubscriptionBag& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    // Unregisters every listener held, in the order they were added.
    void Clear();
    std::size_t Count() const { return _subscriptions.size(); }
    bool Empty() const { return _subscriptions.empty(); }

  private:
    std::vector<Subscription> _subscriptions;
};

}  // namespace driftwood::platform
