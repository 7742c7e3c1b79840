// FloatingJoystick: taking a touch, the knob's clamp, and the combined vector.
#include "platform/ui/floating_joystick.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"

namespace driftwood::platform {

namespace {
// Turns one touch into a base, a knob and a direction vector. The touch getters and Update all go
// through Refresh, which works once per frame and caches the result. Refresh asks the EventSystem
// whether the press was the UI's before taking it. Start and end are only flagged there; Update
// raises the signals, even if a getter refreshed first.
glm::vec2 ClampLength(glm::vec2 v, float max) {
    const float len = glm::length(v);
    return len > max && len > 0.0f ? v * (max / len) : v;
}
}  // namespace

float FloatingJoystick::ScreenRadius() const {
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas())
            return radius * c->ScaleFactor();
    return radius * Canvas::ScaleFor(engine().input().screenSize, referenceResolution, matchWidthOrHeight);
}

void FloatingJoystick::Release() const {
    if (!_held) return;
    _held = false;
    _ended = true;
    _finger = glm::vec2(0.0f);
    _knob = _base;
}

void FloatingJoystick::Refresh() const {
    const std::uint64_t frame = engine().time().frameCount;
    if (_frame == frame) return;
    _frame = frame;
    _began = _ended = false;
    if (!IsActiveAndEnabled()) {
        Release();
        return;
    }
    const Input& in = engine().input();
    const bool releaseFirst = in.pointerReleased && in.pointerPressed && in.pointerDown;
    if (releaseFirst) Release();
    if (in.pointerPressed && !_held) {
        const EventSystem* events = engine().FindObjectOfType<EventSystem>();
        const bool onUi = events && events->PressLandedOnUi();
        // Screen y grows downward, so at a height of 960 and a third, presses from y = 320 down
        // are taken.
        const bool inArea = in.pointerPosition.y >= in.screenSize.y * activeAreaTop;
        if (!onUi && inArea) {
            _held = true;
            _began = true;
            _base = _knob = in.pointerPosition;
        }
    }
    if (_held && (in.pointerDown || in.pointerReleased)) {
        const float r = ScreenRadius();
        const glm::vec2 offset = ClampLength(in.pointerPosition - _base, r);
        _knob = _base + offset;
        // With a radius of 90, a finger 180 pixels above the base is clamped to (0, -90), and the
        // flipped y gives (0, 1).
        _finger = r > 0.0f ? glm::vec2(offset.x, -offset.y) / r : glm::vec2(0.0f);
    }
    // Runs after the knob update, so a release frame ends with a zero vector and the knob back on
    // its base.
    if (_held && !in.pointerDown) Release();
}

glm::vec2 FloatingJoystick::FingerDirection() const {
    Refresh();
    return _finger;
}

glm::vec2 FloatingJoystick::Direction() const {
    Refresh();
    // Finger (0, 1) plus steer (1, 0) has length 1.41 and is cut to about (0.71, 0.71).
    return ClampLength(_finger + engine().input().steer, 1.0f);
}

bool FloatingJoystick::visible() const {
    Refresh();
    return _held;
}

glm::vec2 FloatingJoystick::BaseScreenPosition() const {
    Refresh();
    return _base;
}

glm::vec2 FloatingJoystick::KnobScreenPosition() const {
    Refresh();
    return _knob;
}

void FloatingJoystick::Update() {
    Refresh();
    if (_began) onPointerDown.Raise();
    if (_ended) onPointerUp.Raise();
}

void FloatingJoystick::OnDisable() {
    // Hooks may run outside a frame; drop the touch without waiting for the next refresh.
    _held = false;
    _finger = glm::vec2(0.0f);
}

}  // namespace driftwood::platform
