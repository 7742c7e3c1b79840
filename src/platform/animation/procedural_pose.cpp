// ProceduralPose: evaluates the state's pose function and writes it onto the model.
#include "platform/animation/procedural_pose.hpp"

#include <algorithm>

#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"

namespace driftwood::platform {

// Turns the animator's current state into an offset once per LateUpdate, eases it in after a state
// change, and writes it on top of the rest pose to the target's transform. Evaluate gets the
// offset through a cached lookup, which Set invalidates by raising a version number. The rest pose
// has to be captured before the first write, since it is read from the same transform that the
// offsets are written to.
Pose Pose::Blend(const Pose& a, const Pose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            glm::mix(a.scale, b.scale, t)};
}

ProceduralPose& ProceduralPose::Set(std::string stateName, PoseFunction pose) {
    _poses[std::move(stateName)] = std::move(pose);
    // Makes Evaluate look the state up again; otherwise a state found to have no function would
    // keep resting after one was set.
    ++_posesVersion;
    return *this;
}

Transform* ProceduralPose::Target() {
    if (!model) {
        Transform* child = transform().Find(modelName);
        // The fallback is remembered too, so a child with that name added later is not picked up
        // while model stays set.
        model = child ? &child->gameObject() : &gameObject();
    }
    return &model->transform();
}

void ProceduralPose::CaptureRestPose() {
    Transform* t = Target();
    _restPosition = t->LocalPosition();
    _restRotation = t->LocalRotation();
    _restScale = t->LocalScale();
    _hasRest = true;
}

Pose ProceduralPose::Evaluate(const Animator& a) {
    StateLookup& l = _lookup;
    if (l.animator != a.Id() || l.serial != a.StateSerial() || l.poses != _posesVersion) {
        // Every state change (controller swaps too) moves the serial on.
        l = {a.Id(), a.StateSerial(), _posesVersion};
        auto it = _poses.find(a.CurrentStateName());
        if (it != _poses.end() && it->second) {
            // The pointer survives later insertions because std::map does not move its elements.
            l.pose = &it->second;
            const AnimatorController* c = a.controller();
            const int index = c ? c->StateIndex(a.CurrentStateName()) : -1;
            l.duration = index >= 0 ? c->State(index).clip.duration : 0.0f;
            l.loop = index >= 0 && c->State(index).clip.loop;
        }
    }
    if (!l.pose) return {};
    return (*l.pose)(PoseInput{a, a.StateTime(), a.NormalizedTime(), l.duration, l.loop});
}

void ProceduralPose::LateUpdate() {
    if (!animator) animator = GetComponent<Animator>();
    if (!animator) return;
    if (!_hasRest) CaptureRestPose();
    const float dt = static_cast<float>(engine().time().deltaTime);

    // The first frame only notes the serial, so the model does not blend in from the default pose.
    if (!_seenState) {
        _seenState = true;
        _serial = animator->StateSerial();
    } else if (animator->StateSerial() != _serial) {
        _serial = animator->StateSerial();
        // _shown already includes any unfinished blend, so a change in mid-blend carries on from
        // what is on screen.
        _blendFrom = _shown;
        _blendLeft = blendSeconds;
    }
    Pose pose = Evaluate(*animator);
    if (_blendLeft > 0.0f) {
        _blendLeft = std::max(0.0f, _blendLeft - dt);
        // With blendSeconds 0.12 and dt 0.03, the first frame leaves 0.09 and gives t = 0.25.
        pose = Pose::Blend(_blendFrom, pose, blendSeconds > 0.0f ? 1.0f - _blendLeft / blendSeconds : 1.0f);
    }
    _shown = pose;

    Transform* t = Target();
    t->SetLocalPosition(_restPosition + pose.position);
    t->SetLocalRotation(_restRotation * pose.rotation);
    t->SetLocalScale(_restScale * pose.scale);
}

}  // namespace driftwood::platform
