// CustomCameraFollow: eases the camera toward a point above and behind the followed
// character after everything has moved. The camera's rotation is set once by its template;
// only its position follows.
#pragma once
#include <glm/glm.hpp>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::characters {

class CrewController;

class CustomCameraFollow : public platform::Component {
  public:
    float Speed = 5.0f;        // fraction of the way per second
    glm::vec3 offset{0.0f};    // from the target, world axes
    bool isSetYReset = false;  // keep the follower on the ground plane (a camera rig)

    void SetTarget(CrewController* player);
    CrewController* Target() const { return _target.Get(); }
    // Where the follower wants to be now (its current position when there is no target).
    glm::vec3 WantedPosition() const;
    // Jumps there at once: for scene set-up, so the first frame does not sweep across the sea.
    void SnapToTarget();

    void LateUpdate() override;

  private:
    platform::Ref<CrewController> _target;
};

}  // namespace driftwood::characters
