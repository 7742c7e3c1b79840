// FloatingJoystick: the one-finger stick. A press on the lower part of the screen (below
// activeAreaTop of its height) that no widget caught places the stick's base under the finger;
// dragging moves the knob up to `radius` reference pixels away, and lifting the finger returns
// the vector to zero at once. The touch stays the stick's until it ends, wherever it wanders.
//
// Direction(): x right, y forward, length 0..1. Screen y grows downward, so dragging UP the screen
// gives +y (the character walks away from the camera). Input::steer (keyboard, autopilot) adds to
// the finger's vector; the sum is cut to length 1.
//
// Drawing: while visible(), a ring of ScreenRadius() at BaseScreenPosition() and the knob at
// KnobScreenPosition(), in screen pixels.
// The state is worked out on first use in a frame, so readers see this frame's touch whatever the
// component order.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"
#include "platform/signals/signal.hpp"

namespace driftwood::platform {

class FloatingJoystick : public Component {
  public:
    float radius = 90.0f;               // reference pixels for a full-length vector
    float activeAreaTop = 1.0f / 3.0f;  // presses above this fraction of the screen height are ignored
    // Scaling to the real screen when the stick is not under a canvas (else the canvas's scale).
    glm::vec2 referenceResolution{540.0f, 960.0f};
    float matchWidthOrHeight = 0.0f;

    // Raised (in the stick's Update) when a touch takes the stick and when it lets go.
    Signal<> onPointerDown;
    Signal<> onPointerUp;

    glm::vec2 Direction() const;        // finger + Input::steer, length <= 1
    glm::vec2 FingerDirection() const;  // the finger alone
    bool visible() const;
    glm::vec2 BaseScreenPosition() const;
    glm::vec2 KnobScreenPosition() const;
    float ScreenRadius() const;

    void Update() override;
    void OnDisable() override;

  private:
    void Refresh() const;
    void Release() const;

    mutable std::uint64_t _frame = 0;
    mutable bool _held = false;
    mutable bool _began = false;
    mutable bool _ended = false;
    mutable glm::vec2 _base{0.0f};
    mutable glm::vec2 _knob{0.0f};
    mutable glm::vec2 _finger{0.0f};
};

}  // namespace driftwood::platform
