// EventSystem: routes the pointer in Input to the widgets of the screen canvases. One per scene
// (a second one would route every tap twice).
//
// Each frame (in its Update; create it first in a scene so taps reach widgets before the other
// components' Update of that frame) it:
// - on a press, hit-tests the screen canvases top-most first: higher sortOrder canvases before
//   lower, inside a canvas later siblings (and their children) before earlier ones, children
//   before their parent. A widget catches the tap when it is active, on an enabled canvas, holds a
//   raycastTarget Graphic or a control, lies under no CanvasGroup that stops blocking raycasts, and
//   (inside a scroll view) within the viewport. The nearest Selectable at or above the caught
//   widget is pressed when interactable; either way the tap is the UI's. An open dropdown list
//   catches every press: on an option it picks it, elsewhere it closes the list.
// - while the finger moves: drags a pressed slider; past dragThreshold hands a press inside a
//   scroll view to the scroll view (cancelling the button under it); keeps pressed() visuals
//   true only while the finger stays over the pressed control.
// - on release over the pressed control: OnPointerClick (Button::Click, InputField focus,
//   Dropdown open/close). A press anywhere else unfocuses a focused input field.
// World input (the joystick) asks PressLandedOnUi / PointerConsumedThisFrame, which are worked
// out on first use in a frame, so the order of components does not matter for them.
// Headless tests drive it by writing Input (PointerDown/PointerMove/PointerUp) and ticking.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/selectable.hpp"

namespace driftwood::platform {

class RectTransform;
class Dropdown;
class InputField;

class EventSystem : public Component {
  public:
    // Reference pixels a finger must travel before a press inside a scroll view becomes a scroll.
    float dragThreshold = 10.0f;

    void Update() override;

    // This frame's press went to the UI (a widget caught it, or an open dropdown list did).
    bool PressLandedOnUi() const;
    // This frame's pointer activity (press, hold, move or release) belongs to a touch that began
    // on the UI: world input should ignore it.
    bool PointerConsumedThisFrame() const;
    // The pointer, where it is now, is over a widget that catches taps (or an open list).
    bool IsPointerOverUi() const;
    // A modal dialog is up: widgets catch a tap anywhere on the screen (its middle and all four
    // corners), as a dialog's backdrop does. Keys then steer no one beneath it.
    bool ModalOpen() const;

    // The top-most widget catching a tap at a screen point, or null (open lists not included).
    RectTransform* Raycast(glm::vec2 screenPoint) const;
    // The control a tap there reaches (interactable or not), or null.
    Selectable* SelectableAt(glm::vec2 screenPoint) const;
    Dropdown* OpenDropdown() const;

    Selectable* pressedSelectable() const { return _press.target.Get(); }
    ScrollRect* draggedScrollRect() const { return _press.scrolling ? _press.scroll.Get() : nullptr; }
    InputField* focusedInputField() const;

  private:
    struct Press {
        bool active = false;
        Ref<Selectable> target;
        Ref<ScrollRect> scroll;
        bool scrolling = false;
        Ref<Dropdown> list;  // pressed on an option of this open list
        int option = -1;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };

    void Classify() const;
    void BeginPress(glm::vec2 at);
    void Drag(glm::vec2 at);
    void EndPress(glm::vec2 at);
    void UnfocusFieldsExcept(const InputField* keep) const;

    // Worked out once per frame (see PressLandedOnUi).
    mutable std::uint64_t _classifiedFrame = 0;
    mutable bool _touchOnUi = false;
    mutable bool _touchEnding = false;
    mutable bool _pressOnUi = false;
    mutable bool _consumed = false;
    Press _press;
};

}  // namespace driftwood::platform
