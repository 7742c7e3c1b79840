// AnimationClip: a named stretch of time an animator state plays, with the events it fires
// as its clock passes them. Clips are data: templates build them, animators share them.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace driftwood::platform {

class Animator;

struct AnimationEvent {
    float time = 0.0f;  // clip seconds, 0..duration
    std::string name;   // calls the hooks registered with Animator::OnEvent(name, ...)
    // Optional, called before the named hooks; for clips built for one object only.
    std::function<void(Animator&)> callback;
};

struct AnimationClip {
    std::string name;
    float duration = 1.0f;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationEvent> events;  // any order; the animator fires them by time

    AnimationClip& AddEvent(float time, std::string eventName) {
        events.push_back({time, std::move(eventName), {}});
        return *this;
    }
};

}  // namespace driftwood::platform
