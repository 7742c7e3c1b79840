// TweenRunner: advances tweens and delayed calls once per frame (game-time ones by the
// scaled step, real-time ones by the unscaled step) and kills those linked to dying objects.
// Make tweens with the `Tweens` factories; this is the engine's side of them.
#pragma once
#include <cstddef>
#include <memory>

namespace driftwood::platform {

class Engine;
class GameObject;

class TweenRunner {
  public:
    explicit TweenRunner(Engine& engine);
    // Drops what is left without running callbacks: the engine is going away.
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Step 5 of the frame. A tween made during a frame first moves in the next frame's step,
    // so a 1 s tween made in frame k ends in frame k + 60 at 1/60 s, as a 1 s wait would.
    void Step(double scaledDelta, double unscaledDelta);
    // The object is being destroyed: its tweens (on it or linked to it) end, without OnComplete.
    void KillLinkedTo(const GameObject& object);
    // Ends every tween on or linked to the object; `complete` jumps each to its end first.
    // Returns how many it ended.
    std::size_t Kill(const GameObject& object, bool complete = false);
    // Top-level tweens still running (a sequence counts once).
    std::size_t ActiveCount() const;

    struct Impl;
    Impl& impl() { return *_impl; }

  private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace driftwood::platform
