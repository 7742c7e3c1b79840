// AnimatorController building and lookups.
#include "platform/animation/animator_controller.hpp"

#include <algorithm>

#include "platform/log/log.hpp"

namespace driftwood::platform {

// Builds an animator's state machine and answers index lookups on it. Transitions refer to states
// by name, so they may be added before the states they name. TransitionEnds later turns the names
// into indices and groups the transitions by source state, and the two index queries refresh that
// cache before reading it. The condition setters append to one list and return the same
// transition, so calls chain.
AnimatorTransition& AnimatorTransition::OnTrigger(std::string parameter) {
    conditions.push_back({ConditionMode::Trigger, std::move(parameter), 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
    conditions.push_back({value ? ConditionMode::True : ConditionMode::False, std::move(parameter), 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenFloatAbove(std::string parameter, float threshold) {
    conditions.push_back({ConditionMode::Greater, std::move(parameter), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenFloatBelow(std::string parameter, float threshold) {
    conditions.push_back({ConditionMode::Less, std::move(parameter), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
    exitTime = normalizedTime;
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, AnimationClip clip) {
    // Stable, so events sharing a time keep the order they were added in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Must run before the new state is stored, while an empty list still marks the first one, and
    // before name is moved from.
    if (defaultState.empty() && _states.empty()) defaultState = name;
    AnimatorState& state = _states.emplace_back();
    state.name = std::move(name);
    state.clip = std::move(clip);
    return state;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition& t = _transitions.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    return AddTransition({}, std::move(to));
}

// With duplicate names the first state added wins.
int AnimatorController::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::vector<AnimatorController::Ends>& AnimatorController::TransitionEnds() const {
    // Only counts are compared, so names must be final before the first lookup. The routes check
    // makes even an empty controller build once, which guarantees that slot 0 exists.
    if (_ends.size() == _transitions.size() && _endsStates == _states.size() &&
        _routes.size() == _states.size() + 1)
        return _ends;
    _ends.clear();
    _routes.assign(_states.size() + 1, {});
    for (const AnimatorTransition& t : _transitions) {
        const int from = t.IsAnyState() ? -1 : StateIndex(t.from);
        // The size of _ends is this transition's own index, as its entry is pushed afterwards.
        // Any-state (-1) lands in slot 0 and state 2 in slot 3; an unknown source gets no slot.
        if (t.IsAnyState() || from >= 0) _routes[static_cast<std::size_t>(from + 1)].push_back(_ends.size());
        _ends.push_back({from == -1 && !t.IsAnyState() ? -2 : from, StateIndex(t.to)});
    }
    _endsStates = _states.size();
    return _ends;
}

const std::vector<std::size_t>& AnimatorController::AnyStateTransitionIndices() const {
    TransitionEnds();
    return _routes[0];
}

const std::vector<std::size_t>& AnimatorController::TransitionIndicesFrom(int state) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<std::size_t> kNone;
    TransitionEnds();
    if (state < 0 || static_cast<std::size_t>(state) >= _states.size()) return kNone;
    return _routes[static_cast<std::size_t>(state) + 1];
}

// A default name that matches no state falls back to the first state; -1 means there are no
// states.
int AnimatorController::DefaultStateIndex() const {
    const int i = StateIndex(defaultState);
    return i >= 0 ? i : (_states.empty() ? -1 : 0);
}

bool AnimatorController::UsesParameter(std::string_view parameter) const {
    for (const auto& s : _states)
        if (s.speedParameter == parameter) return true;
    for (const auto& t : _transitions)
        for (const auto& c : t.conditions)
            if (c.parameter == parameter) return true;
    return false;
}

void AnimatorController::ReportUnknownParameter(std::string_view parameter) const {
    if (_reported.contains(parameter)) return;
    // Remembered before logging, so later reports of the same name return early.
    _reported.emplace(parameter);
    Log::Warn("Animator parameter '{}' is not used by its controller (default state '{}')", parameter,
              defaultState);
}

}  // namespace driftwood::platform
