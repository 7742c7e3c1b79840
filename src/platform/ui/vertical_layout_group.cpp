// VerticalLayoutGroup: placing the children of a list.
#include "platform/ui/vertical_layout_group.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::platform {

// Stacks child rects downwards with a running `y` that starts at the top padding and grows by each
// child's height plus the spacing. RebuildLayout() overwrites the anchors, size and position of
// the children it places, so values set on them elsewhere last only until the next rebuild. The
// final `y` gives the content height, which may then become the group's own.
void VerticalLayoutGroup::Awake() {
    RectTransform::Ensure(gameObject());
}

void VerticalLayoutGroup::RebuildLayout() {
    RectTransform& self = RectTransform::Ensure(gameObject());
    const float horizontalPadding = padding.left + padding.right;
    float y = padding.top;
    int placed = 0;
    for (Transform* t : transform().Children()) {
        GameObject& child = t->gameObject();
        // Hidden or dying children take up no room, so the list closes the gap.
        if (!child.activeSelf() || child.IsDestroying()) continue;
        RectTransform* r = child.GetComponent<RectTransform>();
        if (!r) continue;
        // Read before the anchors change, so the child's current size can be written back as its
        // sizeDelta.
        const glm::vec2 size = r->Size();
        r->anchorMin.y = r->anchorMax.y = 0.0f;
        r->sizeDelta.y = size.y;
        glm::vec2 at = r->anchoredPosition();
        // The position is that of the pivot: at y = 10, a row 40 high with pivot 0.5 goes to 30.
        at.y = y + r->pivot.y * size.y;
        if (controlChildWidth) {
            r->anchorMin.x = 0.0f;
            r->anchorMax.x = 1.0f;
            r->sizeDelta.x = -horizontalPadding;
            // With paddings 10 and 30 and pivot 0.5, x is 10 - 20 = -10, which puts the left edge
            // 10 inside the parent.
            at.x = padding.left - r->pivot.x * horizontalPadding;
        } else {
            switch (childAlignment) {
                case HorizontalAlign::Left:
                    r->anchorMin.x = r->anchorMax.x = 0.0f;
                    at.x = padding.left + r->pivot.x * size.x;
                    break;
                case HorizontalAlign::Center:
                    r->anchorMin.x = r->anchorMax.x = 0.5f;
                    at.x = 0.5f * (padding.left - padding.right) + (r->pivot.x - 0.5f) * size.x;
                    break;
                case HorizontalAlign::Right:
                    r->anchorMin.x = r->anchorMax.x = 1.0f;
                    at.x = -padding.right - (1.0f - r->pivot.x) * size.x;
                    break;
            }
            r->sizeDelta.x = size.x;
        }
        r->SetAnchoredPosition(at);
        y += size.y + spacing;
        ++placed;
    }
    // Takes off the spacing after the last child; an empty list has none to remove.
    if (placed > 0) y -= spacing;
    _contentHeight = y + padding.bottom;
    if (fitContentHeight) self.SetSizeAlongAxis(1, _contentHeight);
}

}  // namespace driftwood::platform
