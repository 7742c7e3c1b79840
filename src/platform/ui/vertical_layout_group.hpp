// VerticalLayoutGroup: stacks the active children with a RectTransform top to bottom, in sibling
// order, each keeping its own height (sizeDelta.y); used for lists such as the leaderboard rows.
//
// It sets each child's vertical anchors to the top edge and its anchoredPosition, and (with
// controlChildWidth) stretches it across the width between the paddings. With fitContentHeight
// its own height becomes the children's total, so a scroll view knows how far the list reaches.
// It lays out every LateUpdate; call RebuildLayout() to see the result at once (e.g. after
// changing a spacer row's height within a frame).
#pragma once
#include "platform/objects/component.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::platform {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class VerticalLayoutGroup : public Component {
  public:
    Padding padding;
    float spacing = 0.0f;
    bool controlChildWidth = true;
    HorizontalAlign childAlignment = HorizontalAlign::Center;  // when not controlling the width
    bool fitContentHeight = true;

    void Awake() override;
    void LateUpdate() override { RebuildLayout(); }
    void RebuildLayout();
    // Paddings plus children plus spacing, as of the last rebuild.
    float ContentHeight() const { return _contentHeight; }

  private:
    float _contentHeight = 0.0f;
};

}  // namespace driftwood::platform
