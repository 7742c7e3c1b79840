// AnimatorController: the state machine an Animator runs — states (each plays one clip),
// and transitions between them on triggers, bools, floats or the end of a clip.
// Built once by a template and shared (read-only) by every animator made from it.
#pragma once
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.hpp"

namespace driftwood::platform {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;  // multiplies Animator::speed
    // When set, this float parameter multiplies the playback rate too (a production clip of
    // 1 s played at "speed" = 1 / interval lasts one interval).
    std::string speedParameter;
};

enum class ConditionMode { Trigger, True, False, Greater, Less };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::Trigger;
    std::string parameter;
    float threshold = 0.0f;  // Greater / Less only; both are strict
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // >= 0: the transition also waits until the state's normalized time reaches it (1 = the
    // clip's end). A transition with no conditions waits for the end of the clip.
    float exitTime = -1.0f;
    // Any-state transitions only: may a transition re-enter the state it leaves? Off, so a
    // held bool ("dead") does not restart its state every frame.
    bool canTransitionToSelf = false;

    AnimatorTransition& OnTrigger(std::string parameter);
    AnimatorTransition& WhenBool(std::string parameter, bool value);
    AnimatorTransition& WhenFloatAbove(std::string parameter, float threshold);
    AnimatorTransition& WhenFloatBelow(std::string parameter, float threshold);
    AnimatorTransition& AtExitTime(float normalizedTime = 1.0f);

    bool IsAnyState() const { return from.empty(); }
    float EffectiveExitTime() const { return conditions.empty() && exitTime < 0.0f ? 1.0f : exitTime; }
};

class AnimatorController {
  public:
    // The state an animator starts in; the first state added unless set.
    std::string defaultState;

    // The clip is copied and its events sorted by time. References returned by the Add
    // calls stay valid while the controller lives (states and transitions never move).
    AnimatorState& AddState(std::string name, AnimationClip clip);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    int StateIndex(std::string_view name) const;  // -1 when absent
    int DefaultStateIndex() const;
    const AnimatorState& State(int index) const { return _states[static_cast<std::size_t>(index)]; }
    const std::deque<AnimatorTransition>& Transitions() const { return _transitions; }
    // Per transition, the states its names stand for, so an animator compares indices each frame:
    // `from` is -1 for any state and -2 when no state has the name, `to` is -1 when none has it.
    struct Ends {
        int from = -1, to = -1;
    };
    const std::vector<Ends>& TransitionEnds() const;
    // Indices into Transitions(), each list in the order added: the any-state transitions, and
    // the ones leaving a state (none for an index that is no state). Kept with TransitionEnds.
    const std::vector<std::size_t>& AnyStateTransitionIndices() const;
    const std::vector<std::size_t>& TransitionIndicesFrom(int state) const;

    // True when a transition condition or a state's speed names the parameter.
    bool UsesParameter(std::string_view parameter) const;
    // Once per controller and name, so a typo shows in the log without flooding it.
    void ReportUnknownParameter(std::string_view parameter) const;

  private:
    std::deque<AnimatorState> _states;
    std::deque<AnimatorTransition> _transitions;
    mutable std::set<std::string, std::less<>> _reported;
    // TransitionEnds, as of _endsStates states (built again when states or transitions are added).
    mutable std::vector<Ends> _ends;
    // [0]: the any-state transitions; [1 + s]: the ones leaving state s.
    mutable std::vector<std::vector<std::size_t>> _routes;
    mutable std::size_t _endsStates = 0;
};

}  // namespace driftwood::platform
