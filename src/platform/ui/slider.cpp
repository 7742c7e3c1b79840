// Slider value handling and its fill/handle anchors.
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.hpp"

namespace driftwood::platform {

namespace {
bool Horizontal(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
// Whether the value grows toward larger screen coordinates on its axis.
bool TowardLarger(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::TopToBottom;
}
}  // namespace

float Slider::Clamp(float v) const {
    // Sorting the ends lets minValue be larger than maxValue; std::clamp requires its lower bound
    // not to exceed the upper.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Clamp(_value);
}

bool Slider::Set(float v, bool notify) {
    // Compares with the old value as seen through the current range. If 10 was stored and maxValue
    // has dropped to 5, setting 5 stores it but counts as no change. The value and the anchors are
    // updated before the signal, so listeners see both in step.
    const float before = value();
    _value = Clamp(v);
    UpdateVisuals();
    if (_value == before) return false;
    if (notify) onValueChanged.Raise(_value);
    return true;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 10 gives
    // 0 and the value 0 gives 1.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float Slider::ValueAt(glm::vec2 p) const {
    const UiRect r = rectTransform().ScreenRect();
    const int axis = Horizontal(direction) ? 0 : 1;
    // A rect with no length on the axis cannot be divided by, so the value stays as it is.
    if (r.size[axis] <= 0.0f) return value();
    float n = std::clamp((p[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    // On a rect starting at 100 and 200 long, a pointer at 150 gives 0.25; RightToLeft flips it to
    // 0.75, which is 7.5 in a 0 to 10 range.
    if (!TowardLarger(direction)) n = 1.0f - n;
    return Clamp(minValue + (maxValue - minValue) * n);
}

glm::vec2 Slider::HandleScreenPosition() const {
    const UiRect r = rectTransform().ScreenRect();
    const int axis = Horizontal(direction) ? 0 : 1;
    float n = NormalizedValue();
    if (!TowardLarger(direction)) n = 1.0f - n;
    glm::vec2 p = r.center();
    p[axis] = r.min[axis] + r.size[axis] * n;
    return p;
}

void Slider::OnPointerDown(const PointerEventData& e) {
    SetValue(ValueAt(e.position));
}
void Slider::OnDrag(const PointerEventData& e) {
    SetValue(ValueAt(e.position));
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // The range and direction are plain public fields, so recomputing here is what picks up direct
    // changes to them.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Horizontal(direction) ? 0 : 1;
    const int other = 1 - axis;
    const float n = NormalizedValue();
    const bool larger = TowardLarger(direction);
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[other] = 0.0f;
        fill->anchorMax[other] = 1.0f;
        // At 0.3, a reversed fill spans 0.7 to 1 and the handle sits at 0.7.
        fill->anchorMin[axis] = larger ? 0.0f : 1.0f - n;
        fill->anchorMax[axis] = larger ? n : 1.0f;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[other] = 0.0f;
        handle->anchorMax[other] = 1.0f;
        handle->anchorMin[axis] = handle->anchorMax[axis] = larger ? n : 1.0f - n;
    }
}

}  // namespace driftwood::platform
