// SharedValue<T>: a named observable value asset (the player's gold, upgrade levels, settings switches).
//
// Shared values are created once per run by the content loader and found by name in the
// SignalRegistry; every component that names one holds the same object, so they are neither copied
// nor moved (references to them stay valid for the run).
//
// Notification rules:
// - Set(v) notifies only when v differs from the current value (operator==; floats and vectors compare
//   exactly). Re-setting the current value raises nothing: observers react to changes ("becomes true",
//   "every change of the level"), and nothing in the game relies on an unchanged set notifying.
//   Types without operator== (record models) notify on every Set.
// - On a change, OnChanged listeners get the new value first, then OnChangedWithHistory listeners get
//   { newValue, oldValue }. Both receive copies taken at the change, so a listener that sets the value
//   again (a nested change, notified at once) does not alter what later listeners of the first change
//   see.
// - SetWithoutNotify(v) changes the value silently: for loaders that must not wake observers.
// - Reset() returns to the initial value and notifies like Set (only if that is a change).
#pragma once

#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/signals/signal.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {

template <class T>
struct ValueChange {
    T newValue;
    T oldValue;
};

template <class T>
class SharedValue {
  public:
    using ValueType = T;
    using ChangeListener = std::function<void(const T&)>;
    using HistoryListener = std::function<void(const ValueChange<T>&)>;

    explicit SharedValue(std::string name = {}, T initialValue = T{})
        : _name(std::move(name)), _value(initialValue), _initialValue(std::move(initialValue)) {}
    SharedValue(const SharedValue&) = delete;
    SharedValue& operator=(const SharedValue&) = delete;

    const std::string& Name() const { return _name; }
    const T& Value() const { return _value; }
    const T& InitialValue() const { return _initialValue; }

    // Designer data: the value Reset returns to. Leaves the current value alone.
    void SetInitialValue(T initialValue) { _initialValue = std::move(initialValue); }

    void Set(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (value == _value) return;
        }
        T oldValue = std::exchange(_value, std::move(value));
        Notify(std::move(oldValue));
    }

    void SetWithoutNotify(T value) { _value = std::move(value); }

    void Reset() { Set(_initialValue); }

    // Arithmetic convenience: Set(Value() + delta). Whole numbers saturate at their limits instead of
    // wrapping round (gold at the top stays at the top).
    void Add(T delta) requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if constexpr (std::is_integral_v<T>) {
            T sum{};
            if (__builtin_add_overflow(_value, delta, &sum))
                sum = delta > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
            Set(sum);
        } else {
            Set(static_cast<T>(_value + delta));
        }
    }

    [[nodiscard]] Subscription OnChanged(ChangeListener listener) {
        return _changed.Connect(std::move(listener));
    }
    [[nodiscard]] Subscription OnChangedWithHistory(HistoryListener listener) {
        return _changedWithHistory.Connect(std::move(listener));
    }

    std::size_t ListenerCount() const {
        return _changed.ListenerCount() + _changedWithHistory.ListenerCount();
    }

  private:
    void Notify(T oldValue) {
        const T newValue = _value;
        _changed.Raise(newValue);
        if (!_changedWithHistory.Empty()) {
            const ValueChange<T> change{newValue, std::move(oldValue)};
            _changedWithHistory.Raise(change);
        }
    }

    std::string _name;
    T _value;
    T _initialValue;
    Signal<const T&> _changed;
    Signal<const ValueChange<T>&> _changedWithHistory;
};

}  // namespace driftwood::platform
