// PropertyTween<T, Access>: moves one value of type T from a start to an end, read and
// written through an accessor (a transform's position, a material's colour, a setter...).
// The start is read when the tween starts, after its delay, unless it was given.
#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "platform/tweens/tween_core.hpp"

namespace driftwood::platform::detail {

template <class T>
T Mix(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
inline glm::quat Mix(const glm::quat& from, const glm::quat& to, float t) {
    return glm::slerp(from, to, t);
}

// The end of a relative tween: `by` on top of the start.
template <class T>
T Offset(const T& from, const T& by) {
    return from + by;
}
inline glm::quat Offset(const glm::quat& from, const glm::quat& by) {
    return glm::normalize(from * by);
}

// Moves a round `rounds` rounds further on (Incremental loops).
template <class T>
void Shift(T& from, T& to, int rounds) {
    const T step = (to - from) * static_cast<float>(rounds);
    from = from + step;
    to = to + step;
}
inline void Shift(glm::quat& from, glm::quat& to, int rounds) {
    const glm::quat delta = glm::inverse(from) * to;
    const float angle = glm::angle(delta);
    if (angle < 1e-6f) return;
    const glm::quat step = glm::angleAxis(angle * static_cast<float>(rounds), glm::axis(delta));
    from = glm::normalize(from * step);
    to = glm::normalize(to * step);
}

// Access: `bool Get(Object* target, T& out)` and `bool Set(Object* target, const T& value)`,
// each false once what they touch is gone.
template <class T, class Access>
class PropertyTween final : public TweenCore {
  public:
    PropertyTween(Access access, T to) : _access(std::move(access)), _to(to) {}
    PropertyTween(Access access, T from, T to)
        : _access(std::move(access)), _from(from), _to(to), _fixedFrom(true) {}

  protected:
    bool Begin() override {
        if (!_fixedFrom && !_access.Get(TargetObject(), _from)) return false;
        if (relative) _to = Offset(_from, _to);
        return true;
    }
    bool Apply(const TweenFrame& frame) override {
        if (frame.increment == 0) return _access.Set(TargetObject(), Mix(_from, _to, frame.t));
        T from = _from;
        T to = _to;
        Shift(from, to, frame.increment);
        return _access.Set(TargetObject(), Mix(from, to, frame.t));
    }

  private:
    Access _access;
    T _from{};
    T _to{};
    bool _fixedFrom = false;
};

}  // namespace driftwood::platform::detail
