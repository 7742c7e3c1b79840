// TweenCore: the state and timeline of one tween, shared by every kind (property tweens,
// delayed calls, sequences). Owned by the runner or by the sequence it was put in; game
// code only ever holds a `Tween` handle to it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/objects/object.hpp"
#include "platform/objects/ref.hpp"
#include "platform/tweens/ease.hpp"
#include "platform/tweens/loop_type.hpp"
#include "platform/tweens/tween_runner.hpp"

namespace driftwood::platform::detail {

class SequenceCore;

// What one update asks a tween kind to show.
struct TweenFrame {
    float t = 0.0f;     // eased progress within the current round
    int loop = 0;       // index of the current round
    int increment = 0;  // rounds to shift by (Incremental loops only)
    bool fire = true;   // false while a sequence rewinds: no callbacks
};

class TweenCore : public std::enable_shared_from_this<TweenCore> {
  public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    TweenCore() = default;
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings, written through the handle before (or while) the tween runs.
    double duration = 0.0;  // one round, seconds
    double delay = 0.0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool realtime = false;
    bool relative = false;
    bool paused = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Where it lives.
    TweenRunner::Impl* runner = nullptr;
    SequenceCore* parent = nullptr;
    std::uint64_t bornFrame = 0;
    bool counted = false;  // counted in the runner's ActiveCount
    Ref<Object> target;    // the tween ends quietly once this is gone
    Ref<Object> link;      // likewise, set by SetLink
    std::uint64_t targetKey = 0;
    std::uint64_t linkKey = 0;

    bool Dead() const { return _dead; }
    // Not ended, and what it touches or is linked to still exists (the runner ends it at its
    // next step otherwise).
    bool Alive() const { return !_dead && !Orphaned(); }
    bool Orphaned() const { return (!target.Id().IsNull() && !target) || (!link.Id().IsNull() && !link); }
    bool Started() const { return _started; }
    bool Completed() const { return _completed; }
    bool Endless() const { return loops < 0 && duration > 0.0; }
    int Loops() const { return duration > 0.0 && loops != 0 ? loops : 1; }
    double Position() const { return _position; }
    // Delay plus every round; infinite for endless tweens.
    double Total() const;
    double ActiveTime() const;
    int CompletedLoops() const;
    bool ReachedEnd() const;

    // Shows the tween at `position` seconds of its own timeline (delay included), starting
    // it on the way if due, and runs its callbacks when `fire`.
    void GoTo(double position, bool fire);
    // Back to the start of the first round without callbacks (sequence restarts).
    virtual void Rewind();
    // Ends it; `complete` first jumps to the end (no effect on endless tweens).
    void Kill(bool complete);
    // Ends it now: no OnComplete, OnKill runs.
    void Finish();

  protected:
    // Takes the start values; false when the target is gone.
    virtual bool Begin() { return true; }
    // Shows `frame`; false when the target is gone.
    virtual bool Apply(const TweenFrame& frame) = 0;
    virtual void OnReachedEnd() {}
    virtual void OnFinish() {}
    Object* TargetObject() const { return target.Get(); }

  private:
    void Fire(const std::function<void()>& callback) const;
    // The ease as the player's motion choice shows it (overshoot and bounce taken out).
    Ease ShownEase() const;

    double _position = 0.0;
    int _depth = 0;  // GoTo calls under way on this tween
    bool _started = false;
    bool _completed = false;
    bool _dead = false;
};

}  // namespace driftwood::platform::detail
