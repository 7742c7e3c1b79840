// CameraBrain: sits on the object with the Camera and shows the live virtual camera of highest
// priority (ties: the one activated last), blending over a short ease in-out when that choice
// changes. With no virtual camera live the camera is the game's own: wherever its follow
// component puts it.
//
// The rule with the game's follow (a LateUpdate that moves the camera toward the player):
// - The follow keeps its own "base" pose: in Update the brain gives the camera back the pose
//   the follow left it in last frame, so the follow carries on tracking the player underneath
//   a virtual camera shot.
// - In LateUpdate the brain reads that base pose and writes the shot (or the blend) over it.
//   LateUpdate runs in creation order: add the brain after the follow component (a warning is
//   logged once if something moves the camera after the brain).
// - When the last virtual camera goes, the brain blends from the shot back to the base pose
//   (which moves with the follow meanwhile), then leaves the camera alone.
// - An interrupted blend starts the next one from the pose on screen, so there is no jump.
// Blends run on real time by default, so a shot also finishes while the game is paused.
#pragma once
#include "platform/camera/virtual_camera.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {

class Camera;

class CameraBrain : public Component {
  public:
    float defaultBlendSeconds = 0.8f;
    bool useUnscaledTime = true;
    Ref<Camera> camera;  // the Camera on this object when empty

    // The camera shown now, or null while the game's own view shows.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // A shot or a blend is on screen: the camera's pose is the brain's this frame.
    bool IsControlling() const { return _controlling; }
    // The pose the game's follow gave the camera this frame.
    const CameraPose& BasePose() const { return _base; }

    // The choice rule, on its own: highest priority, then the most recent activation.
    static VirtualCamera* Choose(const Engine& engine);

    void Update() override;
    void LateUpdate() override;
    // Hands the camera back to the game's follow at once.
    void OnDisable() override;

  private:
    Camera* Target();
    void Write(Camera& cam, const CameraPose& pose);
    CameraPose Read(Camera& cam) const;

    Ref<VirtualCamera> _live;
    CameraPose _base;
    CameraPose _from;
    CameraPose _output;
    double _blendSeconds = 0.0;
    double _blendElapsed = 0.0;
    bool _blending = false;
    bool _controlling = false;
    bool _wrote = false;
    bool _warnedOrder = false;
};

}  // namespace driftwood::platform
