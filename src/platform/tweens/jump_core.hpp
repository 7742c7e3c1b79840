// JumpCore: moves a transform to a world point along an arc that rises `height` above the
// straight line at half way.
#pragma once
#include <glm/glm.hpp>

#include "platform/tweens/tween_accessors.hpp"
#include "platform/tweens/tween_core.hpp"

namespace driftwood::platform::detail {

class JumpCore final : public TweenCore {
  public:
    JumpCore(glm::vec3 to, float height) : _to(to), _height(height) {}

  protected:
    bool Begin() override {
        Transform* t = TransformOf(TargetObject());
        if (!t) return false;
        _from = t->Position();
        if (relative) _to += _from;
        return true;
    }
    bool Apply(const TweenFrame& frame) override {
        Transform* t = TransformOf(TargetObject());
        if (!t) return false;
        const float k = frame.t;
        glm::vec3 p = _from + (_to - _from) * k;
        p.y += 4.0f * _height * k * (1.0f - k);
        t->SetPosition(p);
        return true;
    }

  private:
    glm::vec3 _from{0.0f};
    glm::vec3 _to;
    float _height;
};

}  // namespace driftwood::platform::detail
