// FrameRecord: what one frame takes from outside the engine — its step, the input the window wrote
// (pointer in logical pixels, steering, typed text and keys, the screen's size) and whether the app
// is in the background. Written as the fields that changed since the frame before.
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

namespace driftwood::platform {
class Input;
}

namespace driftwood::platform::replay {

class ByteReader;
class ByteWriter;

struct FrameRecord {
    double dt = 0.0;
    bool pointerDown = false, pointerPressed = false, pointerReleased = false;
    glm::vec2 pointerPosition{0.0f};
    glm::vec2 steer{0.0f};
    glm::vec2 screenSize{0.0f};
    std::string typedText;
    bool backspace = false, enter = false;
    bool paused = false;

    void TakeFrom(const Input& input);
    void PutInto(Input& input) const;

    // The fields that differ from `before`, after the record's tag.
    void Write(const FrameRecord& before, ByteWriter& out) const;
    // Reads what Write wrote over a copy of `before`; false when the bytes do not hold a frame.
    bool Read(ByteReader& in);

    bool operator==(const FrameRecord&) const = default;
};

// Steps of the window are kept to the 10 microsecond: they pack into two or three bytes, and the
// replay steps by the very same number.
inline constexpr double StepUnit = 1e-5;

}  // namespace driftwood::platform::replay
