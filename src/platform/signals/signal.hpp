// Signal<Args...>: the typed listener list every channel and shared value is built on.
//
// Contract:
// - Listeners are called in connection order, on the caller's thread, inside Raise.
// - Connect returns the Subscription that owns the registration (see subscription.hpp).
// - A raise walks the listeners present when it began: a listener connected during a raise is first
//   called by the next raise; a listener disconnected during a raise and not yet called is not called.
//   Listeners may disconnect themselves or others and may raise the same signal again (nested raises).
// - Destroying the signal (even from inside one of its own listeners) stops delivery at once and turns
//   every subscription into a harmless empty handle.
// - Move-only; a moved-from signal has no listeners.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/signals/signal_core.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {

template <class... Args>
class Signal {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "a raise hands the same arguments to every listener; rvalue parameters cannot be shared");

  public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    ~Signal() {
        if (_core) _core->DisconnectAll();
    }
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&& other) noexcept {
        if (this != &other) {
            if (_core) _core->DisconnectAll();
            _core = std::move(other._core);
        }
        return *this;
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // An empty listener is ignored and yields an empty subscription.
    [[nodiscard]] Subscription Connect(Listener listener) {
        if (!listener) return {};
        if (!_core) _core = std::make_shared<detail::SignalCore>();
        auto slot = std::make_unique<Slot>();
        slot->listener = std::move(listener);
        const std::uint64_t id = _core->Add(std::move(slot));
        return Subscription(_core, id);
    }

    void Raise(Args... args) {
        if (!_core || _core->SlotCount() == 0) return;
        // Keeps the list alive if a listener destroys this signal's owner mid-raise.
        std::shared_ptr<detail::SignalCore> core = _core;
        const std::size_t count = core->SlotCount();
        RaiseGuard guard{*core};
        for (std::size_t i = 0; i < count; ++i) {
            // Slots are heap-held and never erased during a raise, so index and pointer stay valid even
            // when listeners connect (the vector may grow) or disconnect.
            auto* slot = static_cast<Slot*>(core->SlotAt(i));
            if (slot->connected) slot->listener(args...);
        }
    }

    std::size_t ListenerCount() const { return _core ? _core->ConnectedCount() : 0; }
    bool Empty() const { return ListenerCount() == 0; }

    // The identity Unregister checks a subscription against; null until the first Connect.
    const detail::SignalCore* Core() const { return _core.get(); }

  private:
    struct Slot : detail::SlotBase {
        Listener listener;
    };
    struct RaiseGuard {
        explicit RaiseGuard(detail::SignalCore& c) : core(c) { core.BeginRaise(); }
        ~RaiseGuard() { core.EndRaise(); }
        RaiseGuard(const RaiseGuard&) = delete;
        RaiseGuard& operator=(const RaiseGuard&) = delete;
        detail::SignalCore& core;
    };

    std::shared_ptr<detail::SignalCore> _core;
};

}  // namespace driftwood::platform
