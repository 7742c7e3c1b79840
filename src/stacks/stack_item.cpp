// StackItem: receive, release and the landing pulse.
#include "stacks/stack_item.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"
#include "stacks/stack_controller.hpp"

namespace driftwood::stacks {

void StackItem::Receive() {
    // A second call on a record still received stops here, so listeners hear one OnStacked until
    // Release clears the flag.
    if (data->received) return;
    data->collectableFromGround = false;
    data->received = true;
    OnStacked.Raise();
}

StackController* StackItem::Stack() const {
    return _stack.Get();
}

void StackItem::Release() {
    data->received = false;
}

void StackItem::PlayLandingPulse(float multiply, float halfSeconds) {
    platform::Transform& t = transform();
    if (_pulse.IsActive()) {
        _pulse.Kill();
        // The kill can leave the scale mid-swing, so the rest scale goes back before it is sampled
        // below. Otherwise a rest of 1 caught at 1.3 would become the new rest.
        t.SetLocalScale(_pulseRestScale);
    }
    _pulseRestScale = t.LocalScale();
    _pulse = platform::Tweens::ScalePulse(t, _pulseRestScale * multiply, _pulseRestScale, halfSeconds,
                                          halfSeconds);
}

}  // namespace driftwood::stacks
