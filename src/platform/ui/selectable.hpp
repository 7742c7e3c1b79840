// Selectable: what every control that takes taps shares (Button, Slider, InputField, Dropdown):
// the interactable switch, the pressed state, and the colour tint it puts on its target graphic.
//
// The EventSystem calls the OnPointer... hooks from the pointer state in Input; the game and
// tests may also drive controls directly (Button::Click, Slider::SetValue, ...).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/ui/canvas_group_chain.hpp"

namespace driftwood::platform {

class Graphic;
class RectTransform;

// One pointer event, in screen pixels.
struct PointerEventData {
    glm::vec2 position{0.0f};       // where the pointer is now
    glm::vec2 pressPosition{0.0f};  // where it went down
    glm::vec2 delta{0.0f};          // moved since the last event
};

struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
  public:
    bool interactable = true;
    ColorBlock colors;
    // The graphic tinted by state; the Graphic (usually the Image) on this object unless set.
    Ref<Graphic> targetGraphic;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    RectTransform& rectTransform() const;
    // True when a tap would work: own flag, active and enabled, every CanvasGroup above
    // interactable and blocking raycasts, and no disabled canvas above.
    bool IsInteractable() const;
    // The pointer went down on this control and is still over it.
    bool pressed() const { return _pressed; }
    // The tint for the current state (also written to targetGraphic->tint each LateUpdate).
    glm::vec4 CurrentTint() const;

    // Event system hooks. OnPointerClick follows a press and release over the same control.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // Controls that want the whole drag (sliders). Others hand a drag to a scroll view above them.
    virtual bool WantsDrag() const { return false; }
    void SetPressed(bool pressed) { _pressed = pressed; }

  private:
    bool _pressed = false;
    CanvasGroupChain _groups;
    // Graphic::Census() when the last look for a graphic on this object found none.
    std::uint64_t _noGraphicAt = UINT64_MAX;
};

}  // namespace driftwood::platform
