// CameraBrain: choosing the shot, blending, and handing the camera back to the game's follow.
#include "platform/camera/camera_brain.hpp"

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/rendering/camera.hpp"

namespace driftwood::platform {

namespace {
// Lays a virtual camera's pose over the game's own camera each frame and takes it off again before
// the next. Update restores the saved base pose, the game's components may then move the camera,
// and LateUpdate saves the result as the new base before writing the shot or blend. _wrote links
// the two halves: it is set while the camera holds the brain's pose, so only then is there
// something to restore.
float EaseInOut(float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool Same(const CameraPose& a, const CameraPose& b) {
    // The absolute value is needed because a quaternion and its negation are the same rotation.
    return glm::all(glm::epsilonEqual(a.position, b.position, 1e-4f)) &&
           std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-6f &&
           std::abs(a.fieldOfView - b.fieldOfView) < 1e-4f;
}
}  // namespace

VirtualCamera* CameraBrain::Choose(const Engine& engine) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : VirtualCamera::Live(engine))
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationSerial() > best->activationSerial()))
            best = c;
    return best;
}

Camera* CameraBrain::Target() {
    if (!camera) camera = GetComponent<Camera>();
    return camera.Get();
}

CameraPose CameraBrain::Read(Camera& cam) const {
    const Transform& t = cam.transform();
    return {t.Position(), t.Rotation(), cam.fieldOfViewDegrees};
}

void CameraBrain::Write(Camera& cam, const CameraPose& pose) {
    Transform& t = cam.transform();
    t.SetPosition(pose.position);
    t.SetRotation(pose.rotation);
    cam.fieldOfViewDegrees = pose.fieldOfView;
}

void CameraBrain::Update() {
    Camera* cam = Target();
    if (!cam || !_wrote) return;
    // The check has to precede the restoring write below, which would hide any move made since the
    // last LateUpdate.
    if (!_warnedOrder && !Same(Read(*cam), _output)) {
        _warnedOrder = true;
        Log::Warn("CameraBrain on '{}' runs before a component that moves its camera; add the brain after it",
                  gameObject().name);
    }
    Write(*cam, _base);
    _wrote = false;
}

void CameraBrain::OnDisable() {
    if (Camera* cam = Target(); cam && _wrote) Write(*cam, _base);
    _wrote = _controlling = _blending = false;
    // Forgetting the live camera makes the next LateUpdate after enabling treat any shot as a new
    // choice and start from the base pose.
    _live.Reset();
}

void CameraBrain::LateUpdate() {
    Camera* cam = Target();
    if (!cam) return;
    _base = Read(*cam);

    VirtualCamera* best = Choose(engine());
    if (best != _live.Get()) {
        // Still last frame's value here, as _controlling is only updated further down.
        const bool wasShowing = _controlling;
        _live = best;
        _from = wasShowing ? _output : _base;
        // A shot's blendSeconds of 0 is kept as its own choice; a negative one means the default.
        _blendSeconds = engine().accessibility().CameraBlendSeconds(
            best && best->blendSeconds >= 0.0f ? best->blendSeconds : defaultBlendSeconds);
        _blendElapsed = 0.0;
        // Nothing to return from when the game's own view is on screen already.
        _blending = _blendSeconds > 0.0 && (best || wasShowing);
    }

    // Evaluated every frame, so a blend heads for a moving target while _from stays fixed.
    const CameraPose target = best ? best->Evaluate(_base) : _base;
    CameraPose pose = target;
    if (_blending) {
        const Time& time = engine().time();
        _blendElapsed += useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        const double u = _blendElapsed / _blendSeconds;
        // 1e-6: thirty 1/60 s frames make a 0.5 s blend, whatever the rounding.
        if (u >= 1.0 - 1e-6)
            _blending = false;
        else
            pose = CameraPose::Blend(_from, target, EaseInOut(static_cast<float>(u)));
    }

    // With no shot left this stays true until the blend back ends. On that last frame nothing is
    // written, and the camera keeps the base pose it already has.
    _controlling = best != nullptr || _blending;
    _output = pose;
    if (_controlling) {
        Write(*cam, pose);
        _wrote = true;
    }
}

}  // namespace driftwood::platform
