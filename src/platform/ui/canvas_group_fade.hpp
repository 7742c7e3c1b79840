// FadeCanvasGroup: a tween of a canvas group's alpha that ends quietly with the group.
#pragma once
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {

class CanvasGroup;

Tween FadeCanvasGroup(CanvasGroup& group, float alpha, float seconds);

}  // namespace driftwood::platform
