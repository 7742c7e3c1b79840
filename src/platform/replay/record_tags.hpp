// The tags of the records in a recording's stream, one byte before each record.
#pragma once
#include <cstdint>
#include <string_view>

namespace driftwood::platform::replay {

enum class Tag : std::uint8_t {
    Frame = 'F',    // a FrameRecord
    Clock = 'C',    // a wall-clock read: seconds since 1970, signed varint
    Entropy = 'E',  // 64 bits drawn from outside the seeded generator (device identifier)
    Hash = 'H',     // the world's hash after a frame that began a new second of game time
    Pause = 'P',    // the app went to the background (1) or came back (0) between two frames
    EndFrames = 'S',
    End = 'Q',
};

inline std::string_view TagName(std::uint8_t tag) {
    switch (static_cast<Tag>(tag)) {
        case Tag::Frame:
            return "a frame";
        case Tag::Clock:
            return "a clock read";
        case Tag::Entropy:
            return "a draw of outside randomness";
        case Tag::Hash:
            return "a world hash";
        case Tag::Pause:
            return "a pause between frames";
        case Tag::EndFrames:
            return "the end of the frames";
        case Tag::End:
            return "the end of the recording";
    }
    return "an unknown record";
}

}  // namespace driftwood::platform::replay
