// The shared tween timeline: delay, rounds, eases, callbacks and ending.
#include "platform/tweens/tween_core.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.hpp"
#include "platform/tweens/tween_runner_impl.hpp"

namespace driftwood::platform::detail {

namespace {
// Frames of 1/60 s do not sum to whole seconds exactly, nor is 0.15f exactly 0.15: a 1 s
// tween must still end on frame 60.
constexpr double kSlack = 1e-6;
}  // namespace

// Moves one tween along its own timeline, where the position counts the delay first and then the
// rounds. GoTo starts the tween through Begin once the delay has passed, turns the position into a
// round and eased progress for Apply, and then runs the callbacks. Any callback may end the tween,
// so GoTo checks _dead before it goes on. Finish is the one place that marks a tween dead.
TweenCore::~TweenCore() = default;

double TweenCore::Total() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    return delay + duration * Loops();
}

double TweenCore::ActiveTime() const {
    const double active = std::max(0.0, _position - delay);
    return Endless() ? active : std::min(active, duration * Loops());
}

int TweenCore::CompletedLoops() const {
    if (!_started) return 0;
    const double active = ActiveTime();
    if (!Endless() && active >= duration * Loops() - kSlack) return Loops();
    if (duration <= 0.0) return 0;
    // With rounds of 1 s, 1.9999995 s plus the slack passes 2, so two rounds count as done.
    return static_cast<int>(std::floor((active + kSlack) / duration));
}

bool TweenCore::ReachedEnd() const {
    return !Endless() && _started && _position >= Total() - kSlack;
}

void TweenCore::Fire(const std::function<void()>& callback) const {
    if (!callback) return;
    // A copy, so a callback may replace itself (or kill its tween) while it runs.
    auto call = callback;
    call();
}

void TweenCore::GoTo(double position, bool fire) {
    if (_dead) return;
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(_depth);
    if (Orphaned()) {
        Finish();
        return;
    }
    const int loopsBefore = CompletedLoops();
    const double previous = _position;
    _position = std::max(0.0, position);
    if (!_started) {
        if (_position < delay - kSlack) return;
        _started = true;
        if (!Begin()) {
            Finish();
            return;
        }
        if (fire) {
            Fire(onStart);
            if (_dead) return;
        }
    }

    const double active = ActiveTime();
    const bool complete = !Endless() && active >= duration * Loops() - kSlack;
    TweenFrame frame;
    frame.fire = fire;
    double local = 0.0;
    if (complete) {
        frame.loop = Loops() - 1;
        local = duration;
    } else {
        frame.loop = static_cast<int>(std::floor((active + kSlack) / duration));
        local = std::max(0.0, active - frame.loop * duration);
    }
    double progress = duration > 0.0 ? std::clamp(local / duration, 0.0, 1.0) : 1.0;
    if (loopType == LoopType::Yoyo && frame.loop % 2 == 1) progress = 1.0 - progress;
    frame.increment = loopType == LoopType::Incremental ? frame.loop : 0;
    frame.t = EvaluateEase(ShownEase(), static_cast<float>(progress));
    if (!Apply(frame)) {
        Finish();
        return;
    }
    if (_dead) return;
    if (!complete) _completed = false;
    if (!fire) return;

    // A jump to the end asked from inside this tween's own callbacks does not update again.
    if (_depth == 1) {
        Fire(onUpdate);
        if (_dead) return;
    }
    if (_position > previous) {
        for (int i = CompletedLoops() - loopsBefore; i > 0; --i) {
            Fire(onStepComplete);
            if (_dead) return;
        }
    }
    if (complete && !_completed) {
        _completed = true;
        OnReachedEnd();
        if (_dead) return;
        Fire(onComplete);
    }
}

// Read each step, so a choice made in the settings reaches tweens already running.
Ease TweenCore::ShownEase() const {
    return runner ? runner->engine.accessibility().Soften(ease) : ease;
}

void TweenCore::Rewind() {
    if (_dead) return;
    _completed = false;
    _position = 0.0;
    if (!_started) return;
    TweenFrame frame;
    frame.fire = false;
    frame.t = EvaluateEase(ShownEase(), 0.0f);
    if (!Apply(frame)) Finish();
}

void TweenCore::Kill(bool complete) {
    if (_dead) return;
    if (complete && !Endless()) GoTo(Total(), true);
    Finish();
}

void TweenCore::Finish() {
    if (_dead) return;
    // Set first, so a Kill from OnFinish or onKill returns at once.
    _dead = true;
    if (runner) runner->Forget(*this);
    OnFinish();
    if (onKill) {
        // Moved out so it runs from a local copy and its captures are freed on return.
        auto call = std::move(onKill);
        onKill = nullptr;
        call();
    }
}

}  // namespace driftwood::platform::detail
