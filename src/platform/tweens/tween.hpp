// Tween: a handle to a running tween, delayed call or sequence. Cheap to copy and safe to
// keep: once the tween has ended (completed, killed, or its target destroyed) every call on
// the handle does nothing and the queries read as ended. Setters return the handle, so a
// tween is set up in one expression:
//
//   Tweens::Scale(transform(), 1.2f, 0.15f).SetEase(Ease::OutCubic).SetLoops(2, LoopType::Yoyo);
//
// A tween takes its start value when it starts (after its delay), not when it is made. It
// first moves in the frame after the one that made it. Tweens put in a sequence are driven
// by the sequence: their own pause, loops-after-the-fact and realtime settings are not used.
#pragma once
#include <functional>
#include <memory>

#include "platform/tweens/ease.hpp"
#include "platform/tweens/loop_type.hpp"

namespace driftwood::platform {

class GameObject;
namespace detail {
class TweenCore;
}

class Tween {
  public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : _core(core) {}

    // Default: out-quad for tweens, linear for sequences.
    Tween& SetEase(Ease ease);
    // `count` rounds in all; -1 repeats until killed.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(double seconds);
    // Real-time tweens advance with the unscaled frame time and go on while the time scale is 0.
    Tween& SetRealtime(bool realtime = true);
    // The end value is added to the start value (rotations: applied on top of it).
    Tween& SetRelative(bool relative = true);
    // The tween ends (without OnComplete) when `object` is destroyed.
    Tween& SetLink(GameObject& object);

    Tween& OnStart(Callback callback);         // once, when it starts after its delay
    Tween& OnUpdate(Callback callback);        // after every step that moved it
    Tween& OnStepComplete(Callback callback);  // at the end of every round
    Tween& OnComplete(Callback callback);      // once, when it reaches its end
    Tween& OnKill(Callback callback);          // once, when it ends for any reason

    // Ends it; `complete` first jumps to the end and runs OnComplete (endless tweens just end).
    void Kill(bool complete = false);
    // Jumps to the end, runs OnComplete and ends. Does nothing to endless tweens.
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played since the delay ran out; with `includeLoops` false, within the current round.
    double Elapsed(bool includeLoops = true) const;
    // One round, or every round (infinity when endless); delay not included.
    double Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.Core() == b.Core(); }

  protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> Core() const;

    std::weak_ptr<detail::TweenCore> _core;
};

}  // namespace driftwood::platform
