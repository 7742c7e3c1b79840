// Ref<T>: a weak handle to a game object or component that reads as empty once the
// target is destroyed. Keep these, never raw pointers, to objects whose life is not yours.
#pragma once
#include <type_traits>

#include "platform/log/check.hpp"
#include "platform/objects/object.hpp"

namespace driftwood::platform {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Get(_id)); }
    // Dereferencing an empty Ref is a broken contract: test it first (`if (!target)`).
    T* operator->() const {
        T* target = Get();
        DW_CHECK(target != nullptr, "an empty Ref was dereferenced");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    ObjectId _id;
};

}  // namespace driftwood::platform
