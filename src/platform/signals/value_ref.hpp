// ValueRef<T>, IntRef, FloatRef: a designer field that is either a constant or a shared value.
//
// A ref to a shared value holds a plain pointer: shared values are run-long assets (SignalRegistry)
// or live in the component that also holds the ref, so the pointee outlives the ref.
// Value() always reads the current value. A default ref is the constant T{}.
#pragma once

#include <utility>

#include "platform/signals/shared_value.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {

template <class T>
class ValueRef {
  public:
    ValueRef() = default;

    static ValueRef Constant(T value) {
        ValueRef ref;
        ref._constant = std::move(value);
        return ref;
    }
    static ValueRef Of(SharedValue<T>& shared) {
        ValueRef ref;
        ref._shared = &shared;
        return ref;
    }

    const T& Value() const { return _shared != nullptr ? _shared->Value() : _constant; }

    // Writes through to the shared value (notifying as its Set does); a constant ref just takes the new
    // constant, silently.
    void Set(T value) {
        if (_shared != nullptr) {
            _shared->Set(std::move(value));
        } else {
            _constant = std::move(value);
        }
    }

    bool IsConstant() const { return _shared == nullptr; }
    // The referenced shared value, or null for a constant.
    SharedValue<T>* Shared() const { return _shared; }

    // Listening through a ref: a constant never changes, so these return an empty subscription.
    [[nodiscard]] Subscription OnChanged(typename SharedValue<T>::ChangeListener listener) const {
        return _shared != nullptr ? _shared->OnChanged(std::move(listener)) : Subscription{};
    }
    [[nodiscard]] Subscription OnChangedWithHistory(typename SharedValue<T>::HistoryListener listener) const {
        return _shared != nullptr ? _shared->OnChangedWithHistory(std::move(listener)) : Subscription{};
    }

  private:
    T _constant{};
    SharedValue<T>* _shared = nullptr;
};

using IntRef = ValueRef<int>;
using FloatRef = ValueRef<float>;

}  // namespace driftwood::platform
