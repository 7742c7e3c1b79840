// SphereCollider: a circle in the raft plane (spheres and upright capsules alike).
// The radius grows with the larger of the object's x and z scale.
#pragma once
#include "platform/physics/collider.hpp"

namespace driftwood::platform {

class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float r, bool trigger = false) : radius(r) { isTrigger = trigger; }

    float radius = 0.5f;

    PlaneShape LocalOutline() const override;
};

}  // namespace driftwood::platform
