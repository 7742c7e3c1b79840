// Sequence timelines: children are moved in time order going forward and in reverse going
// back, so a later tween on the same property always has the last word.
#include "platform/tweens/sequence_core.hpp"

#include <algorithm>

#include "platform/tweens/tween_runner_impl.hpp"

namespace driftwood::platform::detail {

// Keeps child tweens sorted by start time and plays them along one timeline. Apply turns the eased
// frame into a time, first plays out the old round if the loop index has changed, then
// MoveTimeline hands each child its local time through GoTo. Children can only go in before the
// sequence starts, and they end with it.
bool SequenceCore::CanTake(const TweenCore& tween) const {
    if (&tween == this || tween.Dead() || tween.Started() || tween.parent || Started() || Dead())
        return false;
    // Walks up the parents so a sequence can't go inside one of its own descendants, which would
    // make the two own each other.
    for (const SequenceCore* p = parent; p; p = p->parent)
        if (p == &tween) return false;
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !CanTake(*tween)) return false;
    // An endless child has an infinite Total(), which would make this sequence's duration infinite
    // too.
    if (tween->loops < 0) tween->loops = 1;
    at = std::max(0.0, at);
    tween->parent = this;
    tween->paused = false;
    // The sequence moves it from now on, so the runner stops counting it, and dirty lets the next
    // Compact drop it from the runner's list.
    if (tween->counted && tween->runner) {
        tween->counted = false;
        --tween->runner->live;
        tween->runner->dirty = true;
    }
    if (!tween->runner) tween->runner = runner;
    Entry entry{tween, at, tween->Total()};
    auto pos = std::upper_bound(_entries.begin(), _entries.end(), at,
                                [](double t, const Entry& e) { return t < e.start; });
    _entries.insert(pos, std::move(entry));
    // Callbacks pass through here too, so a Join right after AppendCallback starts at the
    // callback's time.
    _lastStart = at;
    // A tween with 0.5 s delay and two rounds of 1 s, put in at 1.0, ends at 3.5.
    duration = std::max(duration, at + tween->Total());
    return true;
}

void SequenceCore::AppendInterval(double seconds) {
    if (Started() || Dead()) return;
    duration += std::max(0.0, seconds);
}

bool SequenceCore::InsertCallback(double at, std::function<void()> action) {
    auto call = std::make_shared<CallbackCore>(std::move(action));
    call->runner = runner;
    return Insert(at, call);
}

void SequenceCore::MoveTimeline(double to, bool fire) {
    const double from = _timeline;
    _timeline = to;
    if (to >= from) {
        for (std::size_t i = 0; i < _entries.size() && !Dead(); ++i) {
            Entry& e = _entries[i];
            TweenCore& child = *e.tween;
            if (child.Dead() || to < e.start) continue;
            // A child at 1.0 with length 0.5 gets 0.5 when the timeline jumps from 0.9 to 2.0, so
            // a long frame still plays it to its end.
            const double local = std::clamp(to - e.start, 0.0, e.length);
            // Nothing to do where it already is, unless it is a zero-length call not yet made.
            if (child.Started() && local == child.Position() && (local < e.length || child.Completed()))
                continue;
            child.GoTo(local, fire);
        }
    } else {
        for (std::size_t i = _entries.size(); i-- > 0 && !Dead();) {
            Entry& e = _entries[i];
            TweenCore& child = *e.tween;
            if (child.Dead() || !child.Started()) continue;
            if (to <= e.start) {
                // Back before it began: its start value, and its callbacks armed again.
                if (child.Position() > 0.0 || child.Completed()) child.Rewind();
                continue;
            }
            const double local = std::clamp(to - e.start, 0.0, e.length);
            if (local != child.Position()) child.GoTo(local, false);
        }
    }
}

bool SequenceCore::Apply(const TweenFrame& frame) {
    const double to = std::clamp(static_cast<double>(frame.t) * duration, 0.0, duration);
    if (frame.loop != _loop) {
        if (loopType == LoopType::Yoyo) {
            // An even round ends at duration and an odd one at 0; _loop is still the round being
            // left.
            MoveTimeline(_loop % 2 == 0 ? duration : 0.0, frame.fire);
        } else {
            MoveTimeline(duration, frame.fire);
            if (Dead()) return true;
            // In reverse, so that of several tweens on one property the earliest writes its start
            // value last.
            for (std::size_t i = _entries.size(); i-- > 0;) _entries[i].tween->Rewind();
            _timeline = 0.0;
        }
        _loop = frame.loop;
    }
    if (!Dead()) MoveTimeline(to, frame.fire);
    return true;
}

void SequenceCore::Rewind() {
    for (std::size_t i = _entries.size(); i-- > 0;) _entries[i].tween->Rewind();
    _timeline = 0.0;
    // Reset before the base call, whose Apply shows loop 0 and would otherwise play out an old
    // round.
    _loop = 0;
    TweenCore::Rewind();
}

void SequenceCore::OnFinish() {
    for (auto& e : _entries) e.tween->Finish();
}

}  // namespace driftwood::platform::detail
