// FrameTap: where a loop hands each frame's outside inputs to a recorder, or takes them from a
// player. Both loops (window and headless) call it around every engine tick.
#pragma once
#include <optional>

namespace driftwood::platform {
class Engine;
}

namespace driftwood::platform::replay {

// What a frame takes from outside besides the input the engine holds.
struct FrameStep {
    double dt = 0.0;
    bool paused = false;  // the app is in the background (focus lost, minimised, page hidden)
    // Set by a player that sent recorded pauses between the last frame and this one: where they
    // left the app, which the loop takes as the state this frame's `paused` is compared with.
    std::optional<bool> pausedBetween = std::nullopt;
};

class FrameTap {
  public:
    virtual ~FrameTap() = default;
    // After the loop wrote the engine's input and measured the step, before the tick. A recorder
    // notes them (a window's step is rounded to the 10 µs first); a player puts the recorded ones in
    // their place. False: no more frames (the recording is over, or the replay differs).
    virtual bool BeforeTick(Engine& engine, FrameStep& step) = 0;
    // After the tick. False: stop (the replay differs).
    virtual bool AfterTick(Engine& engine) = 0;
    // The app went to the background or came back between frames (a page hidden outside an
    // animation frame). A recorder notes it, tells the engine and writes the file out, since the
    // page may be gone next; a player ignores it (its pauses are the recording's).
    virtual void PauseBetweenFrames(Engine& engine, bool paused) = 0;
    // Writes out what is recorded so far, between frames (a download of the recording reads it).
    virtual void Flush() {}
    // The frames are over; what follows (the last save) is the run's end.
    virtual void EndFrames() = 0;
    // The run has ended and saved.
    virtual void Finish() = 0;
    // A player: the input comes from the recording, so the loop leaves the engine's input alone.
    virtual bool plays() const = 0;
    // A player: the real seconds its recorded frames span (0 for a recorder).
    virtual double recordedSeconds() const { return 0.0; }
};

}  // namespace driftwood::platform::replay
