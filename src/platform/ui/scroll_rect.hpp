// ScrollRect: a viewport (this object's rect) through which a larger content rect is dragged.
//
// The content is a RectTransform under the viewport (typically StretchTop with a
// VerticalLayoutGroup); scrolling moves its anchoredPosition. With clipContent the renderer clips
// everything under the viewport to it (RectTransform::ScreenClipRect) and taps outside it do not
// reach the content. A drag that starts on the content (a button row included, once the finger
// moves past the event system's drag threshold) scrolls it; drags keep the content covering the
// viewport. Offsets set from code are not clamped unless asked (ClampedOffset).
#pragma once
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/ui/selectable.hpp"

namespace driftwood::platform {

class RectTransform;

class ScrollRect : public Component {
  public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool clipContent = true;

    void Awake() override;
    RectTransform& rectTransform() const;  // the viewport

    // The content's anchoredPosition.
    glm::vec2 ContentOffset() const;
    void SetContentOffset(glm::vec2 offset);
    // Moves the content by a canvas-unit distance along the scrolled axes.
    void ScrollBy(glm::vec2 canvasDelta);
    // `offset` moved (along the scrolled axes) so the content covers the viewport, or, when it is
    // smaller, so its top-left edge meets the viewport's.
    glm::vec2 ClampedOffset(glm::vec2 offset) const;

    // The content offset that puts `child`'s centre on a canvas point / the viewport's centre
    // (scrolled axes only), for code that animates there; ScrollTo jumps there at once.
    glm::vec2 OffsetToPlace(const RectTransform& child, glm::vec2 canvasPoint) const;
    glm::vec2 OffsetToCenter(const RectTransform& child) const;
    void ScrollTo(const RectTransform& child, bool clamp = false);

    bool dragging() const { return _dragging; }
    // Event system hooks.
    void OnBeginDrag() { _dragging = true; }
    void OnDrag(const PointerEventData& e);
    void OnEndDrag() { _dragging = false; }

  private:
    glm::vec2 Mask(glm::vec2 v) const { return {horizontal ? v.x : 0.0f, vertical ? v.y : 0.0f}; }
    bool _dragging = false;
};

}  // namespace driftwood::platform
