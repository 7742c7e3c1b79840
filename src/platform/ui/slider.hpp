// Slider: a value between minValue and maxValue, shown as a bar and set by dragging along it.
//
// Drawing: when fillRect / handleRect are set, the slider keeps their anchors matching the value
// (the fill spans from the start edge to the value, the handle sits at the value), so drawing the
// Images under the slider is enough. Without them, draw from NormalizedValue() and direction.
// Pressing anywhere on the slider's rect jumps the value there; dragging follows the finger.
// Sliders are interactable by default: set interactable = false on display-only bars.
#pragma once
#include "platform/objects/ref.hpp"
#include "platform/signals/signal.hpp"
#include "platform/ui/selectable.hpp"

namespace driftwood::platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Signal<float> onValueChanged;  // raised with the new value when a set changes it

    // Kept within the range (and rounded with wholeNumbers), also after the range changes.
    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the start edge, 1 at the end edge.
    float NormalizedValue() const;

    // Where the value sits on screen (the handle's centre line along the slider's axis).
    glm::vec2 HandleScreenPosition() const;
    // The value a pointer at `screenPoint` picks.
    float ValueAt(glm::vec2 screenPoint) const;

    void Start() override { UpdateVisuals(); }
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool WantsDrag() const override { return true; }

    // Re-anchors fillRect and handleRect to the value (also done each LateUpdate).
    void UpdateVisuals();

  private:
    float Clamp(float v) const;
    bool Set(float v, bool notify);
    float _value = 0.0f;
};

}  // namespace driftwood::platform
