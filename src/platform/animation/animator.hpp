// Animator: runs an AnimatorController on its object — named parameters (triggers, bools,
// floats), the current state and its clip clock, transitions, and the clip events that the
// object's other components hook by name ("Spawn", "PlayParticle"...).
//
// Contract:
// - Advances in Update by game time × `speed` × the state's speed (and its speed parameter).
//   A frame with no game time (time scale 0) changes nothing: no transition, no event.
// - Each Update first takes at most one transition (any-state ones first, then the current
//   state's, in the order added), then advances the clock of the state it is in.
// - A trigger stays set until a transition that names it is taken (or ResetTrigger).
// - Each clip event fires once per pass of its clip, in the Update in which the clip clock
//   reaches its time (an event at 0 fires in the first Update of the state). An event at the
//   clip's end fires as the clip ends, before any transition away from it.
// - If a hook changes the state (Play, SetController), the old state's remaining events of that
//   Update are not fired.
// - Disabling the component freezes it; enabling it again carries on where it was.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/animation/animator_controller.hpp"
#include "platform/objects/component.hpp"
#include "platform/signals/signal.hpp"

namespace driftwood::platform {

class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Playback rate of every state (1 = clip seconds are game seconds).
    float speed = 1.0f;

    // Enters the controller's default state; parameters are kept.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when never set
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // 0 when never set

    // Jumps to a state at once (its events from that time on fire in the next Update).
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    // Empty while there is no controller.
    const std::string& CurrentStateName() const;
    // Clip seconds into the current pass of the clip (grows past the end of a clip that does not loop).
    float StateTime() const { return _passTime; }
    // Whole passes plus the fraction of the current one (1 = a clip that does not loop has ended).
    float NormalizedTime() const;
    // Changes each time a state is entered, re-entries included.
    std::uint64_t StateSerial() const { return _serial; }

    // The hook runs each time a clip event of that name fires, while the subscription lives:
    // keep it as a member of the component that owns the hook.
    [[nodiscard]] Subscription OnEvent(const std::string& eventName, std::function<void()> hook);

    void Update() override;
    // Advances the state machine by `gameSeconds` as Update does (tools and tests of clips).
    void Advance(float gameSeconds);

  private:
    bool TryTransition();
    bool Holds(const AnimatorTransition& transition) const;
    void EnterState(int index, float normalizedTime);
    void StepClock(float clipSeconds);
    bool FireUpTo(float clipTime);
    void NoteParameter(std::string_view name);

    std::shared_ptr<const AnimatorController> _controller;
    int _state = -1;
    float _passTime = 0.0f;
    int _passes = 0;
    std::size_t _nextEvent = 0;
    std::uint64_t _serial = 0;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, bool, std::less<>> _bools;
    std::set<std::string, std::less<>> _triggers;
    std::set<std::string, std::less<>> _seenParameters;
    std::map<std::string, Signal<>, std::less<>> _hooks;
};

}  // namespace driftwood::platform
