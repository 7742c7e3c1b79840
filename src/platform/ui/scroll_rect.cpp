// ScrollRect: content offsets, clamping and drag scrolling.
#include "platform/ui/scroll_rect.hpp"

#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driftwood::platform {

// Scrolls a content rect by changing its anchoredPosition, which is the only place the offset is
// kept. Distances are worked out in canvas units, converted by the content's CanvasToParentDelta
// and masked to the scrolled axes. A drag moves the content first and then pulls it back through
// ClampedOffset.
void ScrollRect::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform& ScrollRect::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

glm::vec2 ScrollRect::ContentOffset() const {
    const RectTransform* c = content.Get();
    return c ? c->anchoredPosition() : glm::vec2(0.0f);
}

void ScrollRect::SetContentOffset(glm::vec2 offset) {
    if (RectTransform* c = content.Get()) c->SetAnchoredPosition(offset);
}

void ScrollRect::ScrollBy(glm::vec2 canvasDelta) {
    if (RectTransform* c = content.Get()) c->MoveByCanvasDelta(Mask(canvasDelta));
}

glm::vec2 ScrollRect::ClampedOffset(glm::vec2 offset) const {
    const RectTransform* c = content.Get();
    if (!c) return offset;
    // Where the content would be at `offset`, in canvas units.
    const glm::vec2 now = c->anchoredPosition();
    // Local units per canvas unit. Under a scale of 2 this is 0.5, so an offset change of 10
    // shifts the content by 20 canvas units; a collapsed axis gives 0, hence the tests before
    // dividing.
    const glm::vec2 perUnit = c->CanvasToParentDelta(glm::vec2(1.0f));
    const glm::vec2 canvasShift{perUnit.x != 0 ? (offset.x - now.x) / perUnit.x : 0.0f,
                                perUnit.y != 0 ? (offset.y - now.y) / perUnit.y : 0.0f};
    UiRect area = c->CanvasRect();
    area.min += canvasShift;
    const UiRect view = rectTransform().CanvasRect();
    glm::vec2 fix{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // Content that is too small, or has a gap at its start, is aligned to the viewport's
        // start; otherwise a gap at the end is closed. View 0 to 100 with content 300 long at -250
        // ends at 50, so the fix is +50.
        if (area.size[axis] <= view.size[axis] || area.min[axis] > view.min[axis])
            fix[axis] = view.min[axis] - area.min[axis];
        else if (area.max()[axis] < view.max()[axis])
            fix[axis] = view.max()[axis] - area.max()[axis];
    }
    return offset + Mask(c->CanvasToParentDelta(fix));
}

glm::vec2 ScrollRect::OffsetToPlace(const RectTransform& child, glm::vec2 canvasPoint) const {
    const RectTransform* c = content.Get();
    if (!c) return glm::vec2(0.0f);
    // The child rides along with the content, so moving the content by the child's remaining
    // distance brings it to the point.
    const glm::vec2 delta = Mask(canvasPoint - child.CanvasRect().center());
    return c->anchoredPosition() + c->CanvasToParentDelta(delta);
}

glm::vec2 ScrollRect::OffsetToCenter(const RectTransform& child) const {
    return OffsetToPlace(child, rectTransform().CanvasRect().center());
}

void ScrollRect::ScrollTo(const RectTransform& child, bool clamp) {
    const glm::vec2 target = OffsetToCenter(child);
    SetContentOffset(clamp ? ClampedOffset(target) : target);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    const Canvas* root = rectTransform().rootCanvas();
    const float scale = root ? root->ScaleFactor() : 1.0f;
    // Pointer deltas are screen pixels: at scale factor 2, a 10 pixel drag is 5 canvas units.
    ScrollBy(e.delta / scale);
    SetContentOffset(ClampedOffset(ContentOffset()));
}

}  // namespace driftwood::platform
