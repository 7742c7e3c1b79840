// Input: what the player's finger (or the autopilot) did this frame. The window backend,
// the autopilot or a test writes it before the frame; the game only reads it.
#pragma once
#include <glm/glm.hpp>
#include <string>

namespace driftwood::platform {

class Input {
  public:
    // Pointer in screen pixels, origin top left (one finger; the mouse acts as one).
    bool pointerDown = false;
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame
    glm::vec2 pointerPosition{0.0f};
    glm::vec2 screenSize{540.0f, 960.0f};
    // A steering vector of length 0..1 from the keyboard arrows or the autopilot; the
    // floating joystick adds the finger's drag to it.
    glm::vec2 steer{0.0f};
    std::string typedText;  // characters typed this frame
    bool backspace = false;
    bool enter = false;

    void PointerDown(glm::vec2 at) {
        if (!pointerDown) pointerPressed = true;
        pointerDown = true;
        pointerPosition = at;
    }
    void PointerMove(glm::vec2 at) { pointerPosition = at; }
    void PointerUp() {
        if (pointerDown) pointerReleased = true;
        pointerDown = false;
    }
    // The engine clears the one-frame edges after each frame.
    void EndFrame() {
        pointerPressed = pointerReleased = false;
        typedText.clear();
        backspace = enter = false;
    }
};

}  // namespace driftwood::platform
