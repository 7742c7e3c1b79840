// VirtualCamera: a camera shot the CameraBrain can cut or blend to — where to stand (its own
// transform, or a follow target plus an offset), where to look (its own rotation, or a
// look-at target) and the field of view. Activating its object makes it a candidate; the
// brain shows the active one of highest priority (ties: the one activated last).
//
// Contract:
// - A live camera is one whose component is enabled on an active object; it counts from its
//   OnEnable to its OnDisable (deactivation or destruction).
// - With `follow` set it stands at the target's position plus `followOffset` (world axes, or
//   the target's axes with OffsetSpace::Target); otherwise at its own world position.
// - With `lookAt` set it faces the target; otherwise it keeps its own world rotation.
// - A target that is gone counts as unset.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {

class Engine;
class GameObject;

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 50.0f;  // vertical, degrees

    static CameraPose Blend(const CameraPose& a, const CameraPose& b, float t);
};

enum class OffsetSpace { World, Target };

class VirtualCamera : public Component {
  public:
    int priority = 10;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    glm::vec3 followOffset{0.0f};
    OffsetSpace offsetSpace = OffsetSpace::World;
    float fieldOfView = 0.0f;    // degrees; 0 keeps the camera's own
    float blendSeconds = -1.0f;  // blend into this shot; < 0: the brain's default

    // The shot now; `base` gives the field of view when this camera sets none.
    CameraPose Evaluate(const CameraPose& base) const;
    // Grows with each activation across the process; the most recent activation is largest.
    std::uint64_t activationSerial() const { return _activation; }

    // Live cameras of one engine, in activation order.
    static std::vector<VirtualCamera*> Live(const Engine& engine);

    ~VirtualCamera() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::uint64_t _activation = 0;
};

}  // namespace driftwood::platform
