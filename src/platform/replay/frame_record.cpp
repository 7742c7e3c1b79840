// FrameRecord: a mask of the fields that changed, then those fields.
#include "platform/replay/frame_record.hpp"

#include <cmath>

#include "platform/input/input.hpp"
#include "platform/replay/byte_stream.hpp"

namespace driftwood::platform::replay {

namespace {

// Turns a frame's outside inputs into a compact difference from the frame before, and back. Write
// sets a mask bit for a field it stores, then emits the stored fields in a fixed order; Read walks
// the same order, so the two must change together, and the bit values are part of the stored
// format. Pointer state, steering, screen size, step and background flag carry over when their
// bits are clear, while typed text, backspace and enter last one frame and read as empty or off.
enum Field : std::uint32_t {
    StepExact = 1u << 0,  // a double
    StepUnits = 1u << 1,  // a whole number of StepUnit
    Pointer = 1u << 2,
    PointerAt = 1u << 3,
    Steer = 1u << 4,
    Screen = 1u << 5,
    Typed = 1u << 6,
    Keys = 1u << 7,
    Paused = 1u << 8,
};

// The three flags share a byte, so a change in one stores them all: down and pressed without
// released gives 1 + 2 = 3.
std::uint8_t PointerBits(const FrameRecord& f) {
    return static_cast<std::uint8_t>((f.pointerDown ? 1 : 0) | (f.pointerPressed ? 2 : 0) |
                                     (f.pointerReleased ? 4 : 0));
}
std::uint8_t KeyBits(const FrameRecord& f) {
    return static_cast<std::uint8_t>((f.backspace ? 1 : 0) | (f.enter ? 2 : 0));
}

void PutVec(ByteWriter& out, glm::vec2 v) {
    out.Float(v.x);
    out.Float(v.y);
}
bool GetVec(ByteReader& in, glm::vec2& v) {
    return in.Float(v.x) && in.Float(v.y);
}

// The step as a whole number of units when it is one exactly, as the recorder makes window steps.
bool AsUnits(double dt, std::uint64_t& units) {
    const double scaled = std::round(dt / StepUnit);
    // Read multiplies the units back the same way, so the product must equal dt exactly or the
    // replay would step by another number. 1/60 rounds to 1667 units, but 1667 units are 0.01667,
    // so it stays a double. The upper bound keeps the cast in range.
    if (scaled < 0 || scaled > 1e12 || static_cast<double>(scaled) * StepUnit != dt) return false;
    units = static_cast<std::uint64_t>(scaled);
    return true;
}

}  // namespace

// Leaves dt and paused alone: they come from the loop's FrameStep, and the recorder fills them in.
void FrameRecord::TakeFrom(const Input& input) {
    pointerDown = input.pointerDown;
    pointerPressed = input.pointerPressed;
    pointerReleased = input.pointerReleased;
    pointerPosition = input.pointerPosition;
    steer = input.steer;
    screenSize = input.screenSize;
    typedText = input.typedText;
    backspace = input.backspace;
    enter = input.enter;
}

void FrameRecord::PutInto(Input& input) const {
    input.pointerDown = pointerDown;
    input.pointerPressed = pointerPressed;
    input.pointerReleased = pointerReleased;
    input.pointerPosition = pointerPosition;
    input.steer = steer;
    input.screenSize = screenSize;
    input.typedText = typedText;
    input.backspace = backspace;
    input.enter = enter;
}

void FrameRecord::Write(const FrameRecord& before, ByteWriter& out) const {
    std::uint32_t mask = 0;
    std::uint64_t units = 0;
    // AsUnits also fills units, which is written below when StepUnits is chosen.
    if (dt != before.dt) mask |= AsUnits(dt, units) ? StepUnits : StepExact;
    if (PointerBits(*this) != PointerBits(before)) mask |= Pointer;
    if (pointerPosition != before.pointerPosition) mask |= PointerAt;
    if (steer != before.steer) mask |= Steer;
    if (screenSize != before.screenSize) mask |= Screen;
    // Not compared with the frame before: the same letter typed in two frames running must be
    // stored twice.
    if (!typedText.empty()) mask |= Typed;
    if (KeyBits(*this) != 0) mask |= Keys;
    if (paused != before.paused) mask |= Paused;
    // A frame that changed nothing costs one zero byte here.
    out.Varint(mask);
    if (mask & StepExact) out.Double(dt);
    if (mask & StepUnits) out.Varint(units);
    if (mask & Pointer) out.Byte(PointerBits(*this));
    if (mask & PointerAt) PutVec(out, pointerPosition);
    if (mask & Steer) PutVec(out, steer);
    if (mask & Screen) PutVec(out, screenSize);
    if (mask & Typed) out.Text(typedText);
    if (mask & Keys) out.Byte(KeyBits(*this));
    if (mask & Paused) out.Byte(paused ? 1 : 0);
}

// On false the record may be half overwritten. The player therefore reads into a copy of its last
// frame and keeps it only on success.
bool FrameRecord::Read(ByteReader& in) {
    std::uint64_t mask = 0;
    // Paused is the highest bit, 256, so a mask of 512 or more names a field that does not exist.
    if (!in.Varint(mask) || mask >= (Paused << 1)) return false;
    if ((mask & StepExact) && !in.Double(dt)) return false;
    if (mask & StepUnits) {
        std::uint64_t units = 0;
        if (!in.Varint(units)) return false;
        dt = static_cast<double>(units) * StepUnit;
    }
    if (!std::isfinite(dt) || dt < 0) return false;
    std::uint8_t bits = 0;
    if (mask & Pointer) {
        if (!in.Byte(bits)) return false;
        pointerDown = bits & 1;
        pointerPressed = bits & 2;
        pointerReleased = bits & 4;
    }
    if ((mask & PointerAt) && !GetVec(in, pointerPosition)) return false;
    if ((mask & Steer) && !GetVec(in, steer)) return false;
    if ((mask & Screen) && !GetVec(in, screenSize)) return false;
    // The copy still holds the previous frame's text, which would otherwise be typed again.
    typedText.clear();
    if ((mask & Typed) && !in.Text(typedText)) return false;
    // May still hold the pointer flags, whose 1 for down would read as backspace when no keys were
    // stored.
    bits = 0;
    if ((mask & Keys) && !in.Byte(bits)) return false;
    backspace = bits & 1;
    enter = bits & 2;
    if (mask & Paused) {
        if (!in.Byte(bits)) return false;
        paused = bits != 0;
    }
    return true;
}

}  // namespace driftwood::platform::replay
