// VirtualCamera: the shot and the list of live cameras.
#include "platform/camera/virtual_camera.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace driftwood::platform {

namespace {
// Every live camera of every engine; the brain filters by engine. Entries leave in OnDisable,
// which the engine sends before a component is destroyed.
std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
std::uint64_t gActivations = 0;

void Unregister(VirtualCamera* camera) {
    std::erase(Registry(), camera);
}
}  // namespace

CameraPose CameraPose::Blend(const CameraPose& a, const CameraPose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

VirtualCamera::~VirtualCamera() {
    Unregister(this);
}

void VirtualCamera::OnEnable() {
    _activation = ++gActivations;
    Unregister(this);
    Registry().push_back(this);
}

void VirtualCamera::OnDisable() {
    Unregister(this);
}

std::vector<VirtualCamera*> VirtualCamera::Live(const Engine& engine) {
    std::vector<VirtualCamera*> out;
    for (VirtualCamera* c : Registry())
        if (&c->engine() == &engine && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

CameraPose VirtualCamera::Evaluate(const CameraPose& base) const {
    CameraPose pose;
    const Transform& own = transform();
    if (GameObject* target = follow.Get()) {
        const Transform& t = target->transform();
        pose.position =
            t.Position() + (offsetSpace == OffsetSpace::Target ? t.Rotation() * followOffset : followOffset);
    } else {
        pose.position = own.Position();
    }
    pose.rotation = own.Rotation();
    if (GameObject* target = lookAt.Get()) {
        const glm::vec3 to = target->transform().Position() - pose.position;
        // Standing on the target: keep the own rotation rather than snap to an arbitrary one.
        if (glm::dot(to, to) > 1e-8f) pose.rotation = LookRotation(to);
    }
    pose.fieldOfView = fieldOfView > 0.0f ? fieldOfView : base.fieldOfView;
    return pose;
}

}  // namespace driftwood::platform
