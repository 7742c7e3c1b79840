// Alpha tween for canvas groups, owned by the group so it dies with it.
#include "platform/ui/canvas_group_fade.hpp"

#include "platform/objects/ref.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"

namespace driftwood::platform {

Tween FadeCanvasGroup(CanvasGroup& group, float alpha, float seconds) {
    Ref<CanvasGroup> ref(&group);
    return Tweens::To<float>(
        group, [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float a) {
            if (ref) ref->alpha = a;
        },
        alpha, seconds);
}

}  // namespace driftwood::platform
