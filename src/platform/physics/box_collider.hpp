// BoxCollider: a box of size x by z in the raft plane (height y is visual only), turned
// with its object's heading and scaled by its x and z scale.
#pragma once
#include "platform/physics/collider.hpp"

namespace driftwood::platform {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 s, bool trigger = false) : size(s) { isTrigger = trigger; }

    glm::vec3 size{1.0f};

    PlaneShape LocalOutline() const override;
};

}  // namespace driftwood::platform
