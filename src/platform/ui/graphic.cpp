// Graphic: rect hook-up and the colour the renderer draws with.
#include "platform/ui/graphic.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::platform {

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

glm::vec4 Graphic::DrawColor() const {
    glm::vec4 c = color * tint;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

}  // namespace driftwood::platform
