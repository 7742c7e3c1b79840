// Animator: parameters, transitions and the clip clock with its events.
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace driftwood::platform {

namespace {
// Plays the states of a shared controller and fires the events of their clips. Update hands the
// frame's game time to Advance, which takes at most one transition and then moves the clip clock
// through StepClock and FireUpTo. Parameter setters only store values, so a change is acted on in
// the next Advance. State changes go through EnterState, which restarts the clock and the event
// cursor and raises _serial; the event walk compares that number to notice that a hook has changed
// the state under it.
const std::string kNoState;
// A clip far shorter than a frame must not spin the wrap loop for ever.
constexpr int kMaxWrapsPerStep = 64;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _state = -1;
    // Without a controller there is no state to enter, but the serial still has to change so that
    // an event walk in progress stops.
    if (_controller)
        EnterState(_controller->DefaultStateIndex(), 0.0f);
    else
        ++_serial;
}

void Animator::NoteParameter(std::string_view name) {
    // A taken trigger is erased from _triggers, so its name comes back here on the next set; this
    // memory limits the scan of the controller to the first time.
    if (_seenParameters.contains(name)) return;
    _seenParameters.emplace(name);
    if (_controller && !_controller->UsesParameter(name)) _controller->ReportUnknownParameter(name);
}

void Animator::SetTrigger(std::string_view name) {
    // A name already held was noted when it came in: no second look-up on the per-frame sets.
    if (_triggers.contains(name)) return;
    NoteParameter(name);
    // Triggers are a set, not a count: setting one twice before a transition takes it still allows
    // only one transition.
    _triggers.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = _triggers.find(name); it != _triggers.end()) _triggers.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return _triggers.contains(name);
}

void Animator::SetBool(std::string_view name, bool value) {
    // Looking up by string_view first means a std::string is built only for a new name.
    if (auto it = _bools.find(name); it != _bools.end()) {
        it->second = value;
        return;
    }
    NoteParameter(name);
    _bools.emplace(name, value);
}

bool Animator::GetBool(std::string_view name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto it = _floats.find(name); it != _floats.end()) {
        it->second = value;
        return;
    }
    NoteParameter(name);
    _floats.emplace(name, value);
}

float Animator::GetFloat(std::string_view name) const {
    auto it = _floats.find(name);
    return it != _floats.end() ? it->second : 0.0f;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!_controller) {
        Log::Error("Animator has no controller to play state: {}", stateName);
        return;
    }
    const int index = _controller->StateIndex(stateName);
    if (index < 0) {
        Log::Error("Animator state not found: {}", stateName);
        return;
    }
    // Playing the current state restarts it. Parameters and pending triggers are left as they are.
    EnterState(index, normalizedTime);
}

const std::string& Animator::CurrentStateName() const {
    // The result is a reference, so the stateless case needs a string with static lifetime to
    // refer to.
    return _controller && _state >= 0 ? _controller->State(_state).name : kNoState;
}

float Animator::NormalizedTime() const {
    if (!_controller || _state < 0) return 0.0f;
    const float duration = _controller->State(_state).clip.duration;
    // An instant clip counts as finished, so a transition waiting for exit time 1 can leave it.
    if (duration <= 0.0f) return 1.0f;
    // Example: 3 whole passes and 0.5 s into a 2 s clip give 3.25. A clip that does not loop keeps
    // _passes at 0, so 3 s into 2 s gives 1.5.
    return static_cast<float>(_passes) + _passTime / duration;
}

Subscription Animator::OnEvent(const std::string& eventName, std::function<void()> hook) {
    return _hooks[eventName].Connect(std::move(hook));
}

void Animator::EnterState(int index, float normalizedTime) {
    // Raised before the index check, so entering "no state" also stops a running event walk.
    ++_serial;
    _state = index;
    _passes = 0;
    _passTime = 0.0f;
    _nextEvent = 0;
    if (index < 0) return;
    const AnimationClip& clip = _controller->State(index).clip;
    normalizedTime = std::max(0.0f, normalizedTime);
    if (clip.duration > 0.0f) {
        if (clip.loop) {
            // Example: 2.25 on a looping 2 s clip starts at pass 2, 0.5 s in.
            const float whole = std::floor(normalizedTime);
            _passes = static_cast<int>(whole);
            _passTime = (normalizedTime - whole) * clip.duration;
        } else {
            _passTime = normalizedTime * clip.duration;
        }
    }
    // Events before the start point belong to a pass we skipped.
    while (_nextEvent < clip.events.size() && clip.events[_nextEvent].time < _passTime) ++_nextEvent;
}

void Animator::Update() {
    Advance(static_cast<float>(engine().time().deltaTime));
}

void Animator::Advance(float gameSeconds) {
    // Leaving before TryTransition is what keeps a paused frame from taking a transition.
    if (!_controller || _state < 0 || gameSeconds <= 0.0f) return;
    // A hook may swap the controller; the clip being walked must outlive this step.
    std::shared_ptr<const AnimatorController> keep = _controller;
    TryTransition();
    if (_state < 0) return;
    const AnimatorState& state = _controller->State(_state);
    float rate = speed * state.speed;
    if (!state.speedParameter.empty()) rate *= GetFloat(state.speedParameter);
    // A negative rate is held at 0, so the clock never runs backwards. A speed parameter that was
    // never set reads 0 and holds the clip still.
    StepClock(gameSeconds * std::max(0.0f, rate));
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    const float exitTime = transition.EffectiveExitTime();
    // A negative exit time means no wait. Normalized time includes whole passes, so on a looping
    // clip 2.5 means halfway through the third pass.
    if (exitTime >= 0.0f && NormalizedTime() < exitTime) return false;
    for (const auto& c : transition.conditions) {
        switch (c.mode) {
            case ConditionMode::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
            case ConditionMode::True:
                if (!GetBool(c.parameter)) return false;
                break;
            case ConditionMode::False:
                // A bool that was never set reads false and satisfies this condition.
                if (GetBool(c.parameter)) return false;
                break;
            case ConditionMode::Greater:
                // With the comparison negated as a whole, a NaN parameter fails both Greater and
                // Less.
                if (!(GetFloat(c.parameter) > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(GetFloat(c.parameter) < c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::TryTransition() {
    const auto& transitions = _controller->Transitions();
    // This call brings the controller's tables up to date; the two index lists below come from the
    // same tables.
    const auto& ends = _controller->TransitionEnds();
    // Any-state transitions first, then the current state's, each in the order added.
    const std::vector<std::size_t>* passes[2] = {&_controller->AnyStateTransitionIndices(),
                                                 &_controller->TransitionIndicesFrom(_state)};
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyState = pass == 0;
        for (const std::size_t i : *passes[pass]) {
            const AnimatorTransition& t = transitions[i];
            const int target = ends[i].to;
            if (target < 0) continue;
            // The self check covers any-state transitions only; one added explicitly from a state
            // to itself is free to restart it.
            if (anyState && target == _state && !t.canTransitionToSelf) continue;
            if (!Holds(t)) continue;
            // Only the triggers named by the taken transition are used up. Others stay set and can
            // drive a transition in the next Advance.
            for (const auto& c : t.conditions)
                if (c.mode == ConditionMode::Trigger) ResetTrigger(c.parameter);
            EnterState(target, 0.0f);
            return true;
        }
    }
    return false;
}

bool Animator::FireUpTo(float clipTime) {
    const int state = _state;
    // The serial also reveals a re-entry of the same state, which comparing state indices would
    // miss.
    const std::uint64_t serial = _serial;
    const AnimationClip& clip = _controller->State(state).clip;
    while (_nextEvent < clip.events.size() && clip.events[_nextEvent].time <= clipTime) {
        // The cursor moves on before the hooks run. If a hook calls Play, EnterState sets the
        // cursor for the new state, and a later increment would skip an event there.
        const AnimationEvent& event = clip.events[_nextEvent++];
        if (event.callback) event.callback(*this);
        // Checked between callback and named hooks as well, so a callback that changes the state
        // silences the hooks of its own event.
        if (_serial != serial) return false;
        if (auto it = _hooks.find(event.name); it != _hooks.end()) it->second.Raise();
        if (_serial != serial) return false;
    }
    return true;
}

void Animator::StepClock(float clipSeconds) {
    const AnimationClip& clip = _controller->State(_state).clip;
    const float duration = clip.duration;
    if (duration <= 0.0f) {
        // An instant clip: its events fire once, on the first step.
        if (_passes == 0) {
            // Marked before firing: a hook may enter another state, whose _passes must not be
            // overwritten afterwards.
            _passes = 1;
            FireUpTo(std::numeric_limits<float>::infinity());
        }
        return;
    }
    float t = _passTime + clipSeconds;
    if (clip.loop) {
        // Example: 0.8 s into a 1 s clip, a step of 1.5 s gives t = 2.3. Two passes end, each
        // firing its remaining events, and the clock stops at 0.3.
        for (int wraps = 0; t >= duration; ++wraps) {
            if (wraps == kMaxWrapsPerStep) t = std::fmod(t, duration);
            if (t < duration) break;
            // Hooks fired at the end of a pass then read the clip's full time, not the time of the
            // previous step.
            _passTime = duration;
            // On false the clock already belongs to another state, so nothing more may be written
            // to it.
            if (!FireUpTo(duration)) return;
            t -= duration;
            ++_passes;
            _passTime = 0.0f;
            _nextEvent = 0;
        }
        _passTime = t;
        FireUpTo(t);
    } else {
        // Not clamped, so exit times above 1 can be reached. Events are clamped below: one placed
        // beyond the duration does not fire.
        _passTime = t;
        FireUpTo(std::min(t, duration));
    }
}

}  // namespace driftwood::platform
